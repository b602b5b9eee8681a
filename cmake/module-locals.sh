#!/usr/bin/env bash
# module-locals.sh OUT NM -- PROGRAM_FILES... -- MODULE_OBJECTS...
# (PROGRAM_FILES: the archives and objects linked into the program that loads the module.)
# Writes the game module's version script: the module's own symbols that nothing else in the process
# can define become local, so loading the module binds none of them through the program and its
# libraries, and its symbol tables (hashed on every start) shrink. Kept global: the entry, anything
# the program's files define too, and every vague-linkage symbol (inline and template functions and
# their statics, typeinfo, vtables) with no game type in its name, as the program or a system library
# may hold the copy the process must share. No system library can define a name with a game type in
# it, and a module is loaded privately (RTLD_LOCAL), so no other module binds to its symbols.
set -euo pipefail
out=$1 nm=$2
shift 2
[ "$1" = "--" ] && shift
host=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do host+=("$1"); shift; done
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$nm" -g --defined-only "${host[@]}" 2>/dev/null | awk 'NF >= 3 {print $3}' | sort -u > "$tmp/host"
"$nm" -g --defined-only "$@" | awk 'NF >= 3 {print $2, $3}' | sort -u -k2,2 > "$tmp/module"
# Strong definitions are the module's alone; vague ones only when they name a game type.
awk '{print $2}' "$tmp/module" | c++filt > "$tmp/demangled"
paste -d' ' "$tmp/module" "$tmp/demangled" | awk '
  {
    kind = $1; name = $2; text = substr($0, length($1) + length($2) + 3)
    if (name == "EmberholdCodeModuleEntry") next
    if (kind ~ /^[TDRB]$/) { print name; next }
    if (text ~ /(GameLogic|GameMain)::/) print name
  }' | sort -u > "$tmp/candidates"
comm -23 "$tmp/candidates" "$tmp/host" > "$tmp/local"
{
  echo "{"
  echo "  global: *;"
  echo "  local:"
  sed 's/.*/    &;/' "$tmp/local"
  echo "};"
} > "$out.new"
mv "$out.new" "$out"
