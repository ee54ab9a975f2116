#!/bin/sh
# Runs client.mjs against a built stackyard, installing the pinned SDK first when needed.
#
# usage: run.sh PATH_TO_STACKYARD WORK_FOLDER
# Exits 77 (skipped) when node is not installed.
set -eu

if ! command -v node >/dev/null 2>&1; then
  echo "mcp e2e: node is not installed, skipped"
  exit 77
fi

stackyard=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)

mkdir -p "$work"
cp "$here/package.json" "$here/package-lock.json" "$here/client.mjs" "$work/"
cd "$work"
# npm ci wipes node_modules; run it only when the lock file differs from the installed one,
# so that a second run works without the network.
stamp=node_modules/.stackyard-installed-lock
if ! cmp -s package-lock.json "$stamp"; then
  npm ci --no-audit --no-fund --prefer-offline
  cp package-lock.json "$stamp"
fi
exec node client.mjs "$stackyard"
