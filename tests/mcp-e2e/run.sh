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
    # Only a registry out of reach is a reason to skip, and the reason named is npm's own:
    # its error code ("npm ERR! code X" before npm 10, "npm error code X" since).
    registry=$(npm config get registry)
    code=$(sed -n 's/^npm \(ERR!\|error\) code \([A-Za-z0-9_]*\).*/\2/p' npm-ci.log | head -n 1)
    case $code in
      *CERT*|UNABLE_TO_*|ERR_TLS_*)
        echo "mcp e2e: the npm registry ($registry) answered with a certificate that Node.js does not trust" \
          "($code), so the MCP SDK cannot be installed, skipped. Behind a proxy that signs with its own" \
          "certificate, give it to npm (npm config set cafile FILE) or to Node.js (NODE_EXTRA_CA_CERTS=FILE)."
        exit 77 ;;
      ECONNREFUSED|ECONNRESET|ENOTFOUND|EAI_AGAIN|ETIMEDOUT|ENETUNREACH|EHOSTUNREACH|ERR_SOCKET_TIMEOUT)
        echo "mcp e2e: the npm registry ($registry) cannot be reached ($code) to install the MCP SDK, skipped"
        exit 77 ;;
    esac
    if ! npm ping --fetch-retries=0 --fetch-timeout=15000 >/dev/null 2>&1; then
      echo "mcp e2e: the npm registry ($registry) cannot be reached to install the MCP SDK, skipped"
      exit 77
    fi
    echo "mcp e2e: npm ci failed although the registry answers${code:+ ($code)}"
    exit 1
  fi
  cp package-lock.json "$stamp"
fi
exec node client.mjs "$stackyard"
