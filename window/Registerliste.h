// The tabs of the instrument window, in tab-index order.
#pragma once

#include "tabs/Registerseite.h"

#include <vector>

namespace window {

// The one place that names the tab classes: a new tab is one more line here.
std::vector<tabs::Registerseite *> BaueRegisterseiten(instrument::Fensterkontext &kontext,
                                                      QWidget *eltern);

} // namespace window
