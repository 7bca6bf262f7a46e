#!/bin/sh
# Makes wordprocessor.rtf, a document written by a real word processor, from
# wordprocessor.html. Needs LibreOffice (only for making the file, not for the build):
#   apt-get install --no-install-recommends libreoffice-writer-nogui
set -e
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
HOME="$work" libreoffice --headless --infilter=HTML --convert-to rtf:"Rich Text Format" \
    --outdir "$work" wordprocessor.html >/dev/null 2>&1
cp "$work/wordprocessor.rtf" wordprocessor.rtf
