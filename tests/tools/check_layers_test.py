#!/usr/bin/env python3
"""tools/check-layers on small fixture trees: a clean tree passes; an include or a link that
runs up a layer, and a link to a library nothing includes, fail with the file, the line and
the two folders."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-layers")

LAYERS = "engine\nsdk\ngame/state\ngame/level\ngame/menus\napp\n"
ROOT_CMAKE = "tw_module(core DEPS glm::glm)\ntw_module(ui   DEPS tw_core)\n"
GAME_CMAKE = """tw_game_lib(state DIRS state)
tw_game_lib(level DIRS level
  DEPS tw_game_state tw_ui)
tw_game_lib(menus DIRS menus DEPS tw_game_state tw_game_level)
"""
FILES = {
    "tools/layers.txt": LAYERS,
    "CMakeLists.txt": ROOT_CMAKE,
    "engine/core/Object.h": "#pragma once\n",
    "engine/ui/Text.h": '#pragma once\n#include "engine/core/Object.h"\n',
    "game/CMakeLists.txt": GAME_CMAKE,
    "game/state/General.h": "#pragma once\n#include <string>\n",
    "game/level/UIScript.cpp": '#include "game/level/UIScript.h"\n#include "engine/ui/Text.h"\n'
                               '#include "game/state/General.h"\n',
    "game/level/UIScript.h": "#pragma once\n",
    "game/menus/Main_Menu.cpp": '#include "game/level/UIScript.h"\n#include "game/state/General.h"\n'
                                '#include "Local.h"\n',
}


class CheckLayersTest(unittest.TestCase):
    def run_on(self, changes):
        with tempfile.TemporaryDirectory() as root:
            for rel, text in {**FILES, **changes}.items():
                os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
                with open(os.path.join(root, rel), "w") as f:
                    f.write(text)
            done = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
            return done.returncode, done.stderr

    def test_a_tree_whose_arrows_point_down_passes(self):
        self.assertEqual(self.run_on({}), (0, ""))

    def test_an_include_up_a_layer_names_the_file_the_line_and_both_folders(self):
        code, err = self.run_on({"game/level/UIScript.cpp": FILES["game/level/UIScript.cpp"] +
                                 '#include "game/menus/EnableRespectivePanel.h"\n'})
        self.assertEqual(code, 1)
        self.assertIn("game/level/UIScript.cpp:4: game/level includes game/menus/EnableRespectivePanel.h, "
                      "from game/menus, a layer above it", err)

    def test_engine_code_may_not_include_the_game_and_subfolders_belong_to_their_layer(self):
        code, err = self.run_on({"engine/ui/deep/Glyph.h": '#pragma once\n\n#include "game/state/General.h"\n'})
        self.assertEqual(code, 1)
        self.assertIn("engine/ui/deep/Glyph.h:3: engine includes game/state/General.h, from game/state", err)

    def test_a_link_up_a_layer_names_the_cmake_line_and_both_libraries(self):
        code, err = self.run_on({"game/CMakeLists.txt": GAME_CMAKE.replace(
            "tw_game_lib(state DIRS state)", "tw_game_lib(state DIRS state)\n# a comment\n") +
            "target_link_libraries(tw_game_level PUBLIC tw_game_menus)\n"})
        self.assertEqual(code, 1)
        self.assertIn("game/CMakeLists.txt:7: tw_game_level (game/level) links tw_game_menus (game/menus), "
                      "a layer above it", err)

    def test_a_link_to_a_library_nothing_includes_fails(self):
        code, err = self.run_on({"game/CMakeLists.txt": GAME_CMAKE.replace(
            "DEPS tw_game_state tw_game_level", "DEPS tw_game_state tw_game_level tw_ui")})
        self.assertEqual(code, 1)
        self.assertIn("game/CMakeLists.txt:4: tw_game_menus (game/menus) links tw_ui (engine/ui) "
                      "but includes nothing from it", err)


if __name__ == "__main__":
    unittest.main()
