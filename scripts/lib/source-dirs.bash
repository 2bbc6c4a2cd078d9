# Shared by the scripts that build libraries from Debian's source packages (scripts/web/deps.sh,
# scripts/desktop/deps.sh). They set WORK (sources unpacked in $WORK/src), WHO (their name in
# messages) and the arrays SOURCE and VERSION (library -> Debian source package, upstream version).

# The unpacked folder of library $1, checked against the version it must carry.
src_dir() {
  local dir
  dir=$(find "$WORK/src" -maxdepth 1 -type d -name "${SOURCE[$1]}-${VERSION[$1]}*" | head -n1)
  if [ -z "$dir" ]; then
    echo "$WHO: no ${SOURCE[$1]} ${VERSION[$1]} among the fetched sources:" >&2
    ls "$WORK/src" >&2
    return 1
  fi
  echo "$dir"
}
