#!/bin/sh
# Runs client.mjs against a built stackyard, installing the pinned SDK first when needed.
#
# usage: run.sh PATH_TO_STACKYARD WORK_FOLDER
# Exits 77 (skipped) when node or npm is not installed, or when the SDK is not installed yet
# and the npm registry cannot be reached; the reason is printed.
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
  if ! command -v npm >/dev/null 2>&1; then
    echo "mcp e2e: npm is not installed, skipped"
    exit 77
  fi
  if ! npm ci --no-audit --no-fund --prefer-offline --fetch-retries=1 --fetch-timeout=30000 >npm-ci.log 2>&1; then
    cat npm-ci.log
    # Only an unreachable registry is a reason to skip; any other failure of the install is one.
    if ! npm ping --fetch-retries=0 --fetch-timeout=15000 >/dev/null 2>&1; then
      echo "mcp e2e: the npm registry ($(npm config get registry)) cannot be reached to install the MCP SDK, skipped"
      exit 77
    fi
    echo "mcp e2e: npm ci failed although the registry answers"
    exit 1
  fi
  cp package-lock.json "$stamp"
fi
exec node client.mjs "$stackyard"
