#include "game/menus/Main_Menu.h"

#include <string>

#include "engine/store/Prefs.h"

using engine::Prefs;

const engine::MethodTable Main_Menu::methods{TW_METHOD(Main_Menu, FirstTime)};

void Main_Menu::FirstTime() {
    Prefs::SetInt("FirstTime", 1);
    Prefs::SetFloat("Volume", 1.0f);
    Prefs::SetFloat("Music", 1.0f);
    Prefs::SetInt("tractorPrice_01", 8000);
    Prefs::SetInt("tractorPrice_02", 13000);
    Prefs::SetInt("tractorPrice_03", 20000);
    for (int n = 0; n <= 24; ++n) Prefs::SetInt("lvl_lockstate" + std::to_string(n), 1);
    for (int n : {0, 5, 10, 15, 20}) Prefs::SetInt("lvl_lockstate" + std::to_string(n), 0);
}
