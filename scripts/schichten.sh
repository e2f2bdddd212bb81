#!/usr/bin/env bash
# Fails when a project include runs upward through the layers. Each folder may
# include itself and the folders listed for it; anything else is a wrong
# dependency. The build runs this, so a wrong include fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A erlaubt=(
    [ui]="ui"
    [settings]="settings ui"
    [texts]="texts settings ui"
    [buslib]="buslib ui/Uhr.h ui/Codepage.h"
    [bus]="bus buslib texts settings ui"
    [curves]="curves"
    [bericht]="bericht curves"
    [encoders]="encoders"
    [files]="files encoders curves"
    [dienste]="dienste encoders curves bus/BusBibliothek.h bus/Zugriff.h ui/Uhr.h"
    [journal]="journal dienste ui/Uhr.h"
    [instrument]="instrument dienste encoders curves bus texts settings ui"
    [tabs]="tabs bericht journal dienste instrument files encoders curves bus texts settings ui"
    [window]="window bericht journal tabs dienste instrument files encoders curves bus texts settings ui"
    [print]="print window bericht journal tabs dienste instrument files encoders curves bus texts settings ui"
    [app]="app print window bericht journal tabs dienste instrument files encoders curves bus buslib texts settings ui"
    [paket]="paket ui"
    [cli]="cli journal dienste instrument/Historienzeilen.h instrument/Kanaltexte.h instrument/Messaufzeichnung.h instrument/Messwertexport.h instrument/Tabregeln.h files encoders curves bus buslib texts settings ui"
)

fehler=0
for ordner in "${!erlaubt[@]}"; do
    [ -d "$ordner" ] || continue
    while IFS=: read -r datei zeile text; do
        ziel=$(sed -E 's/^#include "([^"]+)".*/\1/' <<<"$text")
        oben=${ziel%%/*}
        [ "$oben" = "$ziel" ] && continue # generated headers such as Version.h
        gut=0
        for e in ${erlaubt[$ordner]}; do
            if [ "$oben" = "$e" ] || [ "$ziel" = "$e" ]; then
                gut=1
                break
            fi
        done
        if [ $gut -eq 0 ]; then
            echo "$datei:$zeile: $ordner/ must not include $ziel" >&2
            fehler=1
        fi
    done < <(grep -rnE '^#include "[^"]+"' "$ordner" --include='*.h' --include='*.cpp' || true)
done
# Pure logic stays free of Qt's widget, network and settings classes.
if grep -rnE '^#include <Q(Widget|Label|Table|Push|LineEdit|Dialog|MessageBox|Application|Settings|SaveFile|File)' curves encoders files dienste bericht; then
    echo "curves/, encoders/, files/, dienste/ and bericht/ must stay free of widgets, settings and file access" >&2
    fehler=1
fi
# Only the services send commands to an instrument (the main window's library
# check and port closing address none): a view that sends fails the build.
while read -r datei; do
    echo "$datei: sends to an instrument itself; a service in dienste/ must do it" >&2
    fehler=1
done < <(grep -rlE 'VXTransmit|\bSende\(' tabs window print app instrument || true)
# Nor may one reach for the bus library to do it; start-up installs it.
if grep -rln '#include "bus/BusBibliothek.h"' tabs window print instrument; then
    echo "views reach the instrument through dienste/, not the bus library" >&2
    fehler=1
fi
exit $fehler
