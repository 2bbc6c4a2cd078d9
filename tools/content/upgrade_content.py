#!/usr/bin/env python3
"""Brings content files up to the content format the game reads (docs/content.md, "Format version"):

  - every file gets the version key "format": 1 as its first key, where it has none;
  - a level file's own catching body (a child object with a BottleCounter, as every main level
    repeated it) becomes an instance of the template targets/CatchingBody, keeping whatever it set
    differently from the template as the instance's position, name or "set".

It edits the text in place, so comments and layout stay as they are, and running it again changes
nothing. It works on any files given, so new level files can go through it too:

  python3 tools/content/upgrade_content.py                      # all of content/
  python3 tools/content/upgrade_content.py content/levels/jungle/57.json content/levels/breakable
  python3 tools/content/upgrade_content.py --check              # exit 1 if anything would change

Standard library only (python3 from Debian).
"""
import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FORMAT = 1
CATCHING_BODY = "targets/CatchingBody"
COMMON_KEYS = ("name", "tag", "active", "position", "rotation", "scale")


def strip_comments(text):
    """JSON with // and /* */ comments to plain JSON of the same length (comments become spaces),
    so that offsets into it are offsets into the text."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.index("*/", i) + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def child_spans(plain):
    """(start, end) of each object directly in the root object's "children" array."""
    spans, stack, key, i, n = [], [], None, 0, len(plain)
    # stack entries: [kind, key this container has in its parent, start]
    while i < n:
        c = plain[i]
        if c == '"':
            j = i + 1
            while plain[j] != '"':
                j += 2 if plain[j] == "\\" else 1
            word = plain[i + 1:j]
            k = j + 1
            while k < n and plain[k] in " \t\r\n":
                k += 1
            if k < n and plain[k] == ":" and stack and stack[-1][0] == "{":
                key = word
            i = j + 1
            continue
        if c in "{[":
            stack.append([c, key if stack and stack[-1][0] == "{" else None, i])
            key = None
        elif c in "}]":
            kind, own_key, start = stack.pop()
            if kind == "{" and len(stack) == 2 and stack[1][0] == "[" and stack[1][1] == "children":
                spans.append((start, i + 1))
        i += 1
    return spans


def is_catching_body(entry):
    return isinstance(entry, dict) and "template" not in entry and "include" not in entry and any(
        isinstance(c, dict) and c.get("type") == "BottleCounter" for c in entry.get("components", []))


def instance_text(entry, template):
    """The template instance that builds what `entry` builds, or None when it cannot say it."""
    if "children" in entry or set(entry) - set(COMMON_KEYS) - {"components"}:
        return None
    own = entry.get("components", [])
    theirs = template.get("components", [])
    if [c.get("type") for c in own] != [c.get("type") for c in theirs]:
        return None
    out = {"template": CATCHING_BODY}
    for key in COMMON_KEYS:
        if key in entry and entry[key] != template.get(key):
            out[key] = entry[key]
    sets = {}
    for mine, base in zip(own, theirs):
        fields = {k: v for k, v in mine.items() if k != "type" and base.get(k) != v}
        if set(base) - set(mine):
            return None  # a field the template sets and the level leaves at the type's default
        if fields:
            sets[mine["type"]] = fields
    if sets:
        out["set"] = sets
    return json.dumps(out)


def add_format(text, plain):
    """The text with "format": 1 as the root object's first key."""
    start = next((i for i, c in enumerate(plain) if not c.isspace()), None)
    if start is None or plain[start] != "{":
        return None
    after = start + 1
    rest = plain[after:]
    line_end = rest.find("\n")
    if line_end >= 0 and not rest[:line_end].strip():
        body = rest[line_end + 1:]
        indent = body[:len(body) - len(body.lstrip(" "))] or "  "
        return text[:after] + "\n" + indent + '"format": %d,' % FORMAT + text[after:]
    empty = rest.lstrip().startswith("}")
    return text[:after] + '"format": %d' % FORMAT + ("" if empty else ", ") + text[after:]


def upgrade(path, rel, template, notes):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    original = text
    try:
        data = json.loads(strip_comments(text))
    except ValueError as e:
        notes.append("%s: not JSON, left alone (%s)" % (rel, e))
        return False
    if not isinstance(data, dict):
        notes.append("%s: not an object at the top, left alone" % rel)
        return False
    if rel.startswith("levels/") or "/levels/" in rel:
        plain = strip_comments(text)
        for start, end in reversed(child_spans(plain)):
            entry = json.loads(plain[start:end])
            if not is_catching_body(entry):
                continue
            instance = instance_text(entry, template)
            if instance is None:
                notes.append("%s: a catching body unlike the template (other components or children), "
                             "left as it is" % rel)
                continue
            text = text[:start] + instance + text[end:]
    if "format" not in data:
        text = add_format(text, strip_comments(text))
    if text == original:
        return False
    json.loads(strip_comments(text))  # still JSON
    return text


def content_files(paths):
    for p in paths:
        if os.path.isdir(p):
            for folder, dirs, files in os.walk(p):
                dirs.sort()
                for name in sorted(files):
                    if name.endswith(".json") and not name.startswith("."):
                        yield os.path.join(folder, name)
        else:
            yield p


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("paths", nargs="*", help="files or folders under content/ (default: all of content/)")
    parser.add_argument("--check", action="store_true", help="change nothing; exit 1 if a file would change")
    args = parser.parse_args()
    content = os.path.join(ROOT, "content")
    paths = args.paths or [os.path.join(content, d) for d in ("scenes", "templates", "levels")]
    with open(os.path.join(content, "templates", CATCHING_BODY + ".json"), encoding="utf-8") as f:
        template = json.loads(strip_comments(f.read()))
    template.pop("format", None)
    changed, notes = [], []
    for path in content_files(paths):
        full = os.path.abspath(path)
        rel = os.path.relpath(full, content).replace(os.sep, "/")
        if rel.startswith(".."):
            # Test fixtures and copies of content/ elsewhere: a level is a file in a levels folder.
            rel = path.replace(os.sep, "/")
        text = upgrade(full, rel, template, notes)
        if text is False:
            continue
        changed.append(rel)
        if not args.check:
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
    for n in notes:
        print(n, file=sys.stderr)
    verb = "would change" if args.check else "changed"
    print("upgrade_content: %s %d file%s%s" % (verb, len(changed), "" if len(changed) == 1 else "s",
                                             "".join("\n  " + c for c in changed) if args.check else ""))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
