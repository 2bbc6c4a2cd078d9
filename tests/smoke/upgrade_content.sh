#!/usr/bin/env bash
# tools/content/upgrade_content.py: the shipped content is up to date with it (the lead runs it over
# new level files after a merge), and on a level written the old way it adds the format key and
# turns the level's own catching body into the template, keeping what differs, comments and layout.
set -euo pipefail
TOPPLE=$1
SRC=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$SRC/tools/content/upgrade_content.py" --check || {
  echo "content/ is not up to date: run python3 tools/content/upgrade_content.py"; exit 1; }

cp -r "$SRC/tools" "$work/tools"
cp -r "$SRC/content" "$work/content"
level="$work/content/levels/jungle/05.json"
cat > "$level" <<'JSON'
// A level as designers wrote them before the template.
{
  "name": "Level5",
  "active": false,
  "children": [
    {"template": "targets/BottleGreen", "name": "Bottle1", "position": [7.8, -0.64]},
    {
      "name": "CatchingBody",
      "position": [14.0, -4.4],
      "components": [
        {"type": "Rigidbody2D", "bodyType": "Static"},
        {"type": "BoxCollider2D", "size": [30.0, 0.2], "friction": 0.8},
        {
          "type": "BottleCounter",
          "bottlesLeft": "Canvas/BottlesLeft",
          "shards": ["targets/ShardsGreen", "targets/ShardsBrown", "targets/ShardsBlue"]
        }
      ]
    }
  ]
}
JSON
cat > "$work/expected.json" <<'JSON'
// A level as designers wrote them before the template.
{
  "format": 1,
  "name": "Level5",
  "active": false,
  "children": [
    {"template": "targets/BottleGreen", "name": "Bottle1", "position": [7.8, -0.64]},
    {"template": "targets/CatchingBody", "position": [14.0, -4.4], "set": {"BoxCollider2D": {"size": [30.0, 0.2]}}}
  ]
}
JSON
python3 "$work/tools/content/upgrade_content.py" "$level" >/dev/null
diff "$work/expected.json" "$level"
python3 "$work/tools/content/upgrade_content.py" --check "$level" >/dev/null || {
  echo "a second run would change the file again"; exit 1; }
"$TOPPLE" content check --content-dir "$work/content" >/dev/null || {
  "$TOPPLE" content check --content-dir "$work/content" | tail -5; exit 1; }
echo "upgrade_content: content up to date, an old level upgraded once and still good"
