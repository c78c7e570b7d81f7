#!/usr/bin/env bash
# Fails when any of the given binaries depends on a Qt library.
set -euo pipefail
status=0
for bin in "$@"; do
    if readelf -d "$bin" | grep -q 'NEEDED.*libQt'; then
        echo "FAIL: $bin links Qt"; status=1
    else
        echo "ok: $bin links no Qt"
    fi
done
exit $status
