#!/bin/sh
# Lists what the web module takes from the program that loads it.
#   web-module-symbols.sh NM LIBRARY IMPORTS EXPORTS OBJECT...
# LIBRARY is the application's static library, the objects are the module's. Writes IMPORTS, a
# linker script that forces those symbols into the program's link, and EXPORTS, a dynamic list
# that exports them from the program.
#
# The module takes every symbol of the application library that its objects use without defining
# it, and also those that both define as weak (inline functions, template members, their static
# data): exported by the program, the module's references bind to the program's one copy, so
# state such as an inline function's static variable exists once.
set -eu
nm=$1 library=$2 imports=$3 exports=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$nm" --extern-only --no-sort "$library" 2>/dev/null |
    awk 'NF >= 2 && $(NF - 1) ~ /^[TDBRVWui]$/ { print $NF }' | LC_ALL=C sort -u >"$work/defined"
"$nm" --extern-only --no-sort "$@" |
    awk 'NF >= 2 && $(NF - 1) ~ /^[UvwVWu]$/ && $NF !~ /^DW\.ref\./ { print $NF }' | LC_ALL=C sort -u >"$work/wanted"
LC_ALL=C comm -12 "$work/defined" "$work/wanted" >"$work/taken"
{ echo 'EXTERN('; sed 's/^/  /' "$work/taken"; echo ')'; } >"$imports.new"
{ echo '{'; sed 's/^\(.*\)$/  "\1";/' "$work/taken"; echo '};'; } >"$exports.new"
mv "$imports.new" "$imports"
mv "$exports.new" "$exports"
