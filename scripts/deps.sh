#!/bin/sh
# Installs the Debian packages the build needs, when any is missing.
set -e
PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
libicu-dev libleptonica-dev nlohmann-json3-dev libhunspell-dev hunspell-en-us hunspell-ru \
libfreetype-dev fonts-sjfonts"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  # shellcheck disable=SC2086
  apt-get install -y --no-install-recommends $missing
fi
