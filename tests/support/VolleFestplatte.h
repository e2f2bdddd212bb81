// A disk that takes only so many bytes per file, for as long as the object
// lives: the process's file-size limit, with the signal that would end the
// process ignored, so that a write past the limit fails as on a full disk.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace testhilfe {

class VolleFestplatte {
public:
    explicit VolleFestplatte(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_alt);
        m_altesSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = m_alt;
        neu.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~VolleFestplatte() {
        setrlimit(RLIMIT_FSIZE, &m_alt);
        std::signal(SIGXFSZ, m_altesSignal);
    }
    VolleFestplatte(const VolleFestplatte &) = delete;
    VolleFestplatte &operator=(const VolleFestplatte &) = delete;

private:
    rlimit m_alt{};
    void (*m_altesSignal)(int) = nullptr;
};

} // namespace testhilfe
