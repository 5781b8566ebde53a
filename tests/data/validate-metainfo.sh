#!/usr/bin/env bash
# Validates the AppStream metadata pedantically and accepts nothing the
# validator says but one note: Debian 12's AppStream (0.16) does not know
# <developer> yet, which the metadata carries for newer readers beside the
# <developer_name> that 0.16 reads.
set -euo pipefail
metainfo=$1
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || { echo "$report" >&2; exit 1; }
issues=$(grep -E '^[A-Z]: ' <<<"$report" | grep -Ev '^I: [^:]+:[0-9]+: unknown-tag developer$' || true)
[[ -z "$issues" ]] || { echo "the validator finds: $issues" >&2; exit 1; }
echo "$report"
