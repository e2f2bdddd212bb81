#!/usr/bin/env bash
# Builds the Debian package and checks what it would install: lintian finds
# neither errors nor warnings, the desktop entries and the metainfo
# validate, the icons, the manual page, the changelog and the documents are
# there, the dependencies were found, and the executables, unpacked from the
# package, answer --version (without a display, also with --bench), --help
# and a wrong command line.
set -euo pipefail
cd "$(dirname "$0")/.."
paket=$(bash scripts/package.sh | tee >(cat >&2) | tail -n 1)
ziel=$(mktemp -d)
trap 'rm -rf "$ziel"' EXIT
dpkg-deb -x "$paket" "$ziel"

bestanden=0
durchgefallen=0
pruefe() {
    local was=$1
    shift
    if "$@"; then
        bestanden=$((bestanden + 1))
    else
        echo "FAILED: $was" >&2
        durchgefallen=$((durchgefallen + 1))
    fi
}
enthaelt() { grep -qF -- "$2" <<<"$1"; }
ohne_anzeige() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

version=$(dpkg-deb -f "$paket" Version)
name=$(dpkg-deb -f "$paket" Package)
pruefe "the package's version is the program's" \
    grep -qE "^project\(KVXKonfig VERSION ${version//./\\.} " CMakeLists.txt
pruefe "dpkg-shlibdeps found the Qt libraries" enthaelt "$(dpkg-deb -f "$paket" Depends)" libqt6widgets6
pruefe "the library for the tests stays out" \
    test -z "$(dpkg-deb -c "$paket" | grep -F kvxbus || true)"
pruefe "lintian finds no errors or warnings" \
    lintian --allow-root --fail-on error,warning "$paket"

anwendungen=("$ziel"/usr/share/applications/*.desktop)
pruefe "one desktop entry per edition" test ${#anwendungen[@]} -eq 4
for d in "${anwendungen[@]}"; do
    pruefe "desktop-file-validate $(basename "$d")" desktop-file-validate "$d"
    exe=$(sed -n 's/^Exec=//p' "$d")
    pruefe "$(basename "$d") starts an executable of the package" test -x "$ziel/usr/bin/$exe"
    symbol=$(sed -n 's/^Icon=//p' "$d")
    pruefe "$(basename "$d") has its icon" \
        test -f "$ziel/usr/share/icons/hicolor/scalable/apps/$symbol.svg"
done
for m in "$ziel"/usr/share/metainfo/*.xml; do
    pruefe "appstreamcli validate $(basename "$m")" appstreamcli validate --no-net "$m"
done
for n in 16 22 24 32 48 64 128 256; do
    for p in "$ziel"/usr/share/icons/hicolor/${n}x${n}/apps/*.png; do
        pruefe "$p is a ${n}x${n} PNG" enthaelt "$(file -b "$p")" "PNG image data, $n x $n"
    done
done
for exe in KVXKonfig KVXKonfig_ZT WRPKonfig NIVRA; do
    pruefe "manual page for $exe" \
        enthaelt "$(zcat "$ziel/usr/share/man/man1/$exe.1.gz")" ".SH OPTIONS"
done
pruefe "the manual page explains --bench" \
    enthaelt "$(zcat "$ziel/usr/share/man/man1/KVXKonfig.1.gz")" '.BI \-\-bench " FILE"'
zcat "$ziel/usr/share/doc/$name/changelog.gz" >"$ziel/changelog"
pruefe "the changelog's newest entry is the package's version" \
    test "$(dpkg-parsechangelog -l "$ziel/changelog" -S Version)" = "$version"
pruefe "README in the documents" test -s "$ziel/usr/share/doc/$name/README.md"
pruefe "licence in the documents" grep -q "MIT License" "$ziel/usr/share/doc/$name/copyright"

programm="$ziel/usr/bin/KVXKonfig"
# None of these needs a display.
ausgabe=$(ohne_anzeige "$programm" --version)
pruefe "--version names the version" enthaelt "$ausgabe" "(version $version), standard edition"
pruefe "--version names the bus library" enthaelt "$ausgabe" "Bus library: "
pruefe "the factory edition says so" \
    enthaelt "$(ohne_anzeige "$ziel/usr/bin/KVXKonfig_ZT" --version)" "factory edition"
bank=docs/benches/pressure.json
pruefe "--version --bench names that bench" \
    enthaelt "$(ohne_anzeige "$programm" --version --bench "$bank")" "on the bench file $bank,"
hilfe=$(ohne_anzeige "$programm" --help)
for option in "-h, --help" "-v, --version" "--lang <DE|EN|CZ>" "--bench <FILE>"; do
    pruefe "--help lists $option" enthaelt "$hilfe" "$option"
done
for falsch in "--frobnicate" "--lang FR"; do
    code=0
    meldung=$(ohne_anzeige "$programm" $falsch 2>&1 >/dev/null) || code=$?
    pruefe "$falsch ends with 2" test "$code" -eq 2
    pruefe "$falsch is explained" enthaelt "$meldung" "KVXKonfig --help lists the options."
done

echo "package $paket"
echo "package: $bestanden passed, $durchgefallen failed"
[ "$durchgefallen" -eq 0 ]
