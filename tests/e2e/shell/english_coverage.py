#!/usr/bin/env python3
"""Every Japanese text the engine converts for a box or report (a literal given to Utf8ToCp932
in src/) has an English form in src/platform/ui/english_texts.cpp, so a text added without
one is caught. A literal split over lines is matched by its first part.
    english_coverage.py SOURCE_DIR"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
japanese = re.compile(r'[\u3000-\u9fff\uff00-\uffef]')
literal = re.compile(r'"((?:[^"\\]|\\.)*)"')
table_text = (root / "src/platform/ui/english_texts.cpp").read_text(encoding="utf-8")
body = table_text[table_text.index("kTexts[] = {"):table_text.index("};\n\n}  // namespace")]
pair = re.compile(r'\{((?:\s*"(?:[^"\\]|\\.)*")+)\s*,\s*(?:\s*"(?:[^"\\]|\\.)*")+\s*\}')
keys = ["".join(literal.findall(m.group(1))) for m in pair.finditer(body)]

missing = []
checked = 0
for path in sorted((root / "src").rglob("*.cpp")):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        for m in re.finditer(r'Utf8ToCp932\("((?:[^"\\]|\\.)*)"', line):
            text = m.group(1)
            if not japanese.search(text):
                continue
            checked += 1
            if not any(k.startswith(text) for k in keys):
                missing.append("%s:%d: %s" % (path.relative_to(root), number, text))
for entry in missing:
    print("no English form:", entry)
if not missing:
    print("%d Japanese texts of the engine have their English forms" % checked)
sys.exit(1 if missing else 0)
