/*
 * Checks how the farm's level data is read, from both sides: the shipped JSON must load and hold
 * what the game's levels and garage rely on, and a copy damaged in one place must be refused with
 * an error that says where. The first test loads the file by its path, while the second parses its
 * text once and sends damaged copies through the parser as strings. Both start from the shipped
 * file, so an edit to its levels, crops or vehicles may need a matching edit here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/store/Prefs.h"
#include "game/menus/Main_Menu.h"
#include "game/scenes/LevelContent.h"

namespace {

// A file that cannot be opened gives an empty string here; it is the JSON parse in the test below
// that then throws.
std::string ShippedText() {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/assets/data/farm.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(FarmContent, ShippedFileLoadsWithEveryLevel) {
    auto r = LoadFarmContent(std::string(TW_SOURCE_DIR) + "/assets/data/farm.json");
    ASSERT_TRUE(r.content) << r.error;
    const FarmContent& farm = *r.content;
    int coinsAfterTwelve = 0;
    for (int l = 0; l < 25; ++l) {
        const auto& level = farm.levels[static_cast<size_t>(l)];
        // Every fifth level, 4, 9, 14, 19 and 24, has bundles and no field; the others have a
        // field and no bundles.
        EXPECT_EQ(level.field.has_value(), l % 5 != 4) << l;
        EXPECT_EQ(level.bundles.empty(), l % 5 != 4) << l;
        EXPECT_GT(level.timeLimit, 0) << l;
        if (l < 12) coinsAfterTwelve += level.coins;
    }
    // The vehicle table: the ox team first; the garage's price keys start at the tractors' prices.
    ASSERT_EQ(farm.vehicles.size(), 4u);
    EXPECT_EQ(farm.vehicles[0].look.kind, VehicleLook::Kind::Oxen);
    // The prices must be in the prefs before the loop reads them, so FirstTime runs first.
    engine::Prefs::UseMemory();
    Main_Menu().FirstTime();
    for (int v = 1; v <= 3; ++v)
        EXPECT_EQ(farm.vehicles[static_cast<size_t>(v)].price,
                  engine::Prefs::GetInt("tractorPrice_0" + std::to_string(v)))
            << v;
    // The first garage vehicle (8,000 coins) comes within reach after about a dozen levels.
    EXPECT_GE(coinsAfterTwelve, 7000);
    // The band is written out, not worked out from the vehicle's price, so a new price does not
    // move it.
    EXPECT_LE(coinsAfterTwelve, 9000);
}

TEST(FarmContent, BrokenContentIsOneClearErrorNamingFileLevelAndField) {
    const auto base = nlohmann::json::parse(ShippedText());
    struct Case {
        const char* name;
        // Edits the parsed copy in place; the expected text need only be part of the error.
        std::function<void(nlohmann::json&)> damage;
        const char* expected;
    };
    // Each case breaks one thing and leans on the shipped values around it: the pushed "ploughing"
    // is reported as jobs[2] only while vehicle 1 lists exactly two jobs, and level 9 is topped up
    // to nine bundles, one over the limit of 8.
    const std::vector<Case> cases = {
        {"missing level", [](auto& j) { j["levels"].erase(24); },
         "farm.json: field 'levels' must list exactly 25 levels, found 24"},
        {"wrong type", [](auto& j) { j["levels"][3]["coins"] = "many"; },
         "farm.json: level 3: field 'coins' must be a whole number"},
        {"out of range", [](auto& j) { j["levels"][7]["coins"] = -5; },
         "farm.json: level 7: field 'coins' must be from 0 to 100000, not -5"},
        {"missing field", [](auto& j) { j["levels"][2].erase("objective"); },
         "farm.json: level 2: field 'objective' is missing"},
        {"bundles on a field level",
         [](auto& j) {
             // The braces make a list holding one pair; nlohmann would build an object only if the
             // pair began with a string.
             j["levels"][0]["bundles"] = {{1, 2}};
         },
         "level 0: field 'bundles' are only used"},
        {"field on transport", [](auto& j) { j["levels"][4]["field"] = j["levels"][3]["field"]; },
         "level 4: field 'field' is not used"},
        {"field outside its area", [](auto& j) { j["levels"][0]["field"]["rows"] = 30; },
         "level 0.field: the field does not fit inside the wheat area"},
        {"nested number", [](auto& j) { j["levels"][5]["start"]["position"][1] = "x"; },
         "level 5.start.position[1]: must be a number"},
        {"crop marker", [](auto& j) { j["crops"][2].erase("shop"); }, "crop 2: field 'shop' is missing"},
        {"more bundles than the trailer holds",
         [](auto& j) {
             while (j["levels"][9]["bundles"].size() < 9) j["levels"][9]["bundles"].push_back({0, 0});
         },
         "farm.json: level 9: 9 bundles, but a trailer load set has only 8 pieces"},
        {"a tractor that ploughs", [](auto& j) { j["vehicles"][1]["jobs"].push_back("ploughing"); },
         "farm.json: vehicle 1.jobs[2]: a tractor cannot work ploughing"},
        {"an unknown job", [](auto& j) { j["vehicles"][2]["jobs"][0] = "mowing"; },
         "vehicle 2.jobs[0]: must be one of"},
        {"vehicle 0 short of a job", [](auto& j) { j["vehicles"][0]["jobs"].erase(1); },
         "vehicle 0: field 'jobs' of vehicle 0 must include seeding"},
        {"vehicle 0 for sale", [](auto& j) { j["vehicles"][0]["price"] = 5; },
         "vehicle 0: field 'price' of vehicle 0 must be 0"},
        {"a second ox team", [](auto& j) { j["vehicles"][3]["look"]["kind"] = "oxen"; },
         "vehicle 3.look: field 'kind'"},
        {"no vehicles", [](auto& j) { j["vehicles"] = nlohmann::json::array(); }, "field 'vehicles' must list 1 to 8"},
        {"no star rule", [](auto& j) { j.erase("stars"); }, "farm.json: field 'stars' is missing"},
        {"a star share past the clock", [](auto& j) { j["stars"]["twoStars"] = 1.5; },
         "farm.json.stars.twoStars: must be from 0"},
        {"three stars easier than two", [](auto& j) { j["stars"]["threeStars"] = 0.1; },
         "farm.json.stars: field 'threeStars' must be at least twoStars"},
    };
    for (const auto& c : cases) {
        // A fresh copy each time, so one case's damage never reaches the next.
        auto j = base;
        c.damage(j);
        auto r = ParseFarmContent(j.dump(), "farm.json");
        EXPECT_FALSE(r.content) << c.name;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.name << ": " << r.error;
    }
    auto r = ParseFarmContent("{\"crops\": [", "farm.json");
    EXPECT_NE(r.error.find("farm.json: not valid JSON"), std::string::npos) << r.error;
    EXPECT_NE(LoadFarmContent("/nonexistent/farm.json").error.find("cannot be opened"), std::string::npos);
}
