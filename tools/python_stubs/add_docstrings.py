"""Writes the package's type stubs with the module's own docstrings.

The stubs in python/veltrano/__init__.pyi hold the types only; every
description is worded once, in the bindings, and this script copies each
one (module, functions, classes, methods, properties) into the stubs that
are installed, so that an editor reading them shows it too.

usage: add_docstrings.py TYPES_STUB OUTPUT   (with veltrano importable)
"""

import ast
import inspect
import sys

import veltrano


def described(doc, name):
    """The docstring without pybind11's signature line in front of it, its
    classes named as the package names them."""
    doc = inspect.cleandoc(doc or "")
    first, _, rest = doc.partition("\n")
    if first.startswith(name + "("):
        doc = rest.strip("\n")
    return doc.replace("veltrano._veltrano.", "veltrano.")


def literal(doc, indent):
    """The docstring as a triple-quoted literal at that indentation."""
    doc = doc.replace("\\", "\\\\").replace('"""', '\\"\\"\\"')
    body = "\n".join((indent + line) if line else "" for line in doc.split("\n"))
    return '"""' + body[len(indent):] + '"""'


def first_line(node):
    """The first line of a statement, its decorators included."""
    return min([node.lineno] + [d.lineno for d in getattr(node, "decorator_list", [])])


def docstring_edits(node, owner, edits, seen):
    """(line, column, end column, text) edits that give each def or class in
    node's body its runtime docstring; `seen` keeps overloads to the first."""
    for child in node.body:
        if not isinstance(child, (ast.FunctionDef, ast.ClassDef)) or child.name in seen:
            continue
        member = getattr(owner, child.name, None)
        if member is None:
            continue
        seen.add(child.name)
        doc = described(getattr(member, "__doc__", None), child.name)
        indent = " " * (child.col_offset + 4)
        if isinstance(child, ast.ClassDef):
            if doc and not ast.get_docstring(child):
                edits.append((first_line(child.body[0]), None, None, indent + literal(doc, indent)))
            docstring_edits(child, member, edits, set())
        elif doc and len(child.body) == 1 and isinstance(child.body[0], ast.Expr):
            body = child.body[0]
            edits.append((body.lineno, body.col_offset, body.end_col_offset,
                          "\n" + indent + literal(doc, indent)))


def main(types_stub, output):
    with open(types_stub, encoding="utf-8") as source:
        text = source.read()
    tree = ast.parse(text)
    lines = text.split("\n")
    edits = []
    docstring_edits(tree, veltrano, edits, set())
    for line, start, end, new in sorted(edits, key=lambda e: (e[0], e[1] or 0), reverse=True):
        if start is None:
            lines.insert(line - 1, new)
        else:
            # What followed the "..." (a type: ignore) stays on the def's line.
            before = lines[line - 1][:start].rstrip()
            after = lines[line - 1][end:]
            lines[line - 1] = before + after + new
    module_doc = tree.body[0]
    if isinstance(module_doc, ast.Expr) and isinstance(module_doc.value, ast.Constant):
        lines[module_doc.lineno - 1:module_doc.end_lineno] = [literal(described(veltrano.__doc__, ""), "")]
    with open(output, "w", encoding="utf-8") as result:
        result.write("\n".join(lines))


if __name__ == "__main__":
    main(*sys.argv[1:])
