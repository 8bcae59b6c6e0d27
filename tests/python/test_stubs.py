"""The type stubs and docstrings cover every public name of the module, so
an editor completes and explains each one."""

import ast
import os
import unittest

import veltrano


def stub_names(tree):
    names = {}
    for node in tree.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names.setdefault(node.name, node)  # an overload's first declaration
        elif isinstance(node, ast.AnnAssign):
            names[node.target.id] = node
        elif isinstance(node, ast.Assign):
            for target in node.targets:
                names[target.id] = node
    return names


class Stubs(unittest.TestCase):
    def setUp(self):
        path = os.path.join(os.path.dirname(veltrano.__file__), "__init__.pyi")
        with open(path, encoding="utf-8") as stub:
            self.stubs = stub_names(ast.parse(stub.read()))

    def test_every_public_name_has_a_stub_and_a_docstring(self):
        public = [name for name in dir(veltrano) if not name.startswith("_")]
        for name in public:
            with self.subTest(name=name):
                self.assertIn(name, self.stubs)
                member = getattr(veltrano, name)
                if callable(member):
                    self.assertTrue(member.__doc__ and member.__doc__.strip())
        for name in ("Result", "Distribution"):
            cls = getattr(veltrano, name)
            stub_members = {node.name for node in self.stubs[name].body
                            if isinstance(node, ast.FunctionDef)}
            for member in (m for m in vars(cls) if not m.startswith("_")):
                with self.subTest(cls=name, member=member):
                    if name == "Result" or member not in ("keys", "values", "items", "get"):
                        self.assertIn(member, stub_members)
                    self.assertTrue(getattr(cls, member).__doc__)

    def test_stubs_carry_the_modules_docstrings(self):
        for name, node in self.stubs.items():
            if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
                with self.subTest(name=name):
                    doc = ast.get_docstring(node)
                    self.assertTrue(doc)
                    self.assertIn(doc.split("\n")[0], getattr(veltrano, name).__doc__)

    def test_stubs_name_nothing_the_module_lacks(self):
        for name in self.stubs:
            if name in ("Input", "ArrayInput"):
                continue  # type aliases of the stubs only
            with self.subTest(name=name):
                self.assertTrue(hasattr(veltrano, name))


if __name__ == "__main__":
    unittest.main()
