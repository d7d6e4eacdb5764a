/*
 * Turns the farm's JSON text into a FarmContent, or into a single message about the first bad
 * value. A Reader wraps one JSON value together with its path, and its typed getters throw
 * ContentError when a check fails. The Read functions use it to build crops, levels and vehicles,
 * and ParseFarmContent runs them in turn and catches whatever they throw. Crops are read first
 * because each field is checked against its crop's area. The result receives content only after
 * the last check, so a caller never sees a half-read farm.
 */
#include "game/scenes/LevelContent.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include "engine/core/ResourceLoader.h"

#include <nlohmann/json.hpp>

#include "game/state/LevelNumbering.h"

namespace {

using nlohmann::json;

// Thrown inside the parser with the path of the offending value; caught at the top.
struct ContentError {
    std::string message;
};

// Holds a reference to the JSON value, not a copy, so the parsed document must outlive each Reader
// and each reference that Field returns. Paths grow as readers nest: the x of level 3's start is
// reported as "farm.json: level 3.start.position[0]".
class Reader {
public:
    Reader(const json& value, std::string where) : v_(value), where_(std::move(where)) {}

    // Throws on a missing field, so callers can use the returned reference without a null check. A
    // value that is not an object is reported as such, before the name is looked up.
    const json& Field(const char* name) const {
        if (!v_.is_object()) Fail("must be an object");
        auto it = v_.find(name);
        if (it == v_.end()) throw ContentError{where_ + ": field '" + name + "' is missing"};
        return *it;
    }
    // Gives false for a value that is not an object instead of throwing; it serves the fields that
    // must be absent in some cases.
    bool Has(const char* name) const { return v_.is_object() && v_.contains(name); }
    Reader Child(const char* name) const { return Reader(Field(name), Sub(name)); }

    // Length is counted in bytes of UTF-8, so an accented letter or an emoji uses more than one of
    // the allowed count.
    std::string Text(const char* name, size_t maxLength = 500) const {
        const json& f = Field(name);
        if (!f.is_string()) FailField(name, "must be a text");
        std::string s = f.get<std::string>();
        if (s.empty() || s.size() > maxLength)
            FailField(name, "must be a text of 1 to " + std::to_string(maxLength) + " bytes");
        return s;
    }
    // Only JSON integers pass: 3 is accepted, while 3.0 is stored as a floating-point number and
    // refused.
    int Int(const char* name, int min, int max) const {
        const json& f = Field(name);
        if (!f.is_number_integer()) FailField(name, "must be a whole number");
        // Read wide and checked before narrowing, so 3000000000 is reported as out of range
        // instead of wrapping into some valid int.
        const auto value = f.get<long long>();
        if (value < min || value > max)
            FailField(name, "must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
                                std::to_string(value));
        return static_cast<int>(value);
    }
    float Number(const char* name, float min, float max) const { return NumberOf(Field(name), Sub(name), min, max); }
    // The limit is symmetric: 500 accepts -500 to 500 on both axes. The second number is z on the
    // ground, although it lands in the vector's y.
    glm::vec2 Vec2(const char* name, float limit) const {
        const json& f = Field(name);
        if (!f.is_array() || f.size() != 2) FailField(name, "must be a pair [x, z]");
        return {NumberOf(f[0], Sub(name) + "[0]", -limit, limit), NumberOf(f[1], Sub(name) + "[1]", -limit, limit)};
    }
    // [r, g, b], each 0 to 255.
    glm::vec4 Rgb(const char* name) const {
        const json& f = Field(name);
        if (!f.is_array() || f.size() != 3) FailField(name, "must be a colour [r, g, b]");
        // Starts at 1 in all four channels, and the loop overwrites only the first three, so alpha
        // stays opaque. A channel of 51 becomes 0.2.
        glm::vec4 c(1);
        for (int i = 0; i < 3; ++i)
            c[i] = NumberOf(f[static_cast<size_t>(i)], Sub(name) + "[" + std::to_string(i) + "]", 0, 255) / 255.0f;
        return c;
    }
    GroundMarker Marker(const char* name) const {
        Reader m = Child(name);
        return {m.Vec2("position", kWorldLimit), m.Number("yaw", -360.0f, 360.0f)};
    }
    // Both counts are inclusive; passing the same number twice asks for an exact length. The count
    // is checked before the entries, and empty entries are refused.
    std::vector<std::string> Texts(const char* name, size_t minCount, size_t maxCount) const {
        const json& f = Field(name);
        if (!f.is_array() || f.size() < minCount || f.size() > maxCount)
            FailField(name,
                      "must be a list of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " texts");
        std::vector<std::string> out;
        for (size_t i = 0; i < f.size(); ++i) {
            if (!f[i].is_string() || f[i].get<std::string>().empty())
                throw ContentError{Sub(name) + "[" + std::to_string(i) + "]: must be a text"};
            out.push_back(f[i].get<std::string>());
        }
        return out;
    }
    const std::string& where() const { return where_; }
    // Blames the value this reader wraps, while FailField blames one of its fields. Both are
    // noreturn, so the checks above need no return after them.
    [[noreturn]] void Fail(const std::string& what) const { throw ContentError{where_ + ": " + what}; }
    [[noreturn]] void FailField(const char* name, const std::string& what) const {
        throw ContentError{where_ + ": field '" + name + "' " + what};
    }

    static constexpr float kWorldLimit = 500.0f;

private:
    std::string Sub(const char* name) const { return where_ + "." + name; }
    static float NumberOf(const json& f, const std::string& where, float min, float max) {
        if (!f.is_number()) throw ContentError{where + ": must be a number"};
        const double d = f.get<double>();
        // NaN would slip through both range comparisons, so finiteness is tested on its own. The
        // range is checked as a double, before the value is rounded to float.
        if (!std::isfinite(d) || d < min || d > max)
            throw ContentError{where + ": must be from " + std::to_string(min) + " to " + std::to_string(max)};
        return static_cast<float>(d);
    }
    const json& v_;
    std::string where_;
};

CropContent ReadCrop(const Reader& r) {
    CropContent c;
    c.name = r.Text("name", 40);
    c.areaCentre = r.Vec2("areaCentre", Reader::kWorldLimit);
    c.areaSize = r.Vec2("areaSize", 200.0f);
    // Vec2 alone would accept -200 to 200 here, so the lower bound is added: a side of 4 or -10
    // fails and one of 5 passes.
    if (c.areaSize.x < 5 || c.areaSize.y < 5) r.FailField("areaSize", "must be at least 5 m each way");
    c.storagePoint = r.Marker("storagePoint");
    c.shop = r.Marker("shop");
    c.seedingFarmer = r.Marker("seedingFarmer");
    c.fieldFarmer = r.Marker("fieldFarmer");
    c.seedingTrigger = r.Marker("seedingTrigger");
    return c;
}

// The number is the vehicle's place in the list and decides which rules apply: vehicle 0 must be
// the free ox team with every job, and later ones must be tractors. Since tractors may only
// harvest and haul, vehicles from 1 on can never plough, sow or water.
VehicleContent ReadVehicle(const Reader& r, int number) {
    VehicleContent v;
    v.name = r.Text("name", 40);
    Reader look = r.Child("look");
    const std::string kind = look.Text("kind", 20);
    if (kind == "oxen")
        v.look.kind = VehicleLook::Kind::Oxen;
    else if (kind == "tractor")
        v.look.kind = VehicleLook::Kind::Tractor;
    else
        look.FailField("kind", "must be \"oxen\" or \"tractor\", not \"" + kind + "\"");
    v.look.paint = look.Rgb("paint");
    v.look.trim = look.Rgb("trim");
    v.topSpeed = r.Number("topSpeed", 5.0f, 80.0f);
    v.gears = r.Int("gears", 1, 12);
    v.price = r.Int("price", 0, 1000000);
    const json& jobs = r.Field("jobs");
    if (!jobs.is_array() || jobs.empty()) r.FailField("jobs", "must be a list of the jobs it can work");
    // Each name is matched against JobName and sets the flag at that job number. The order in the
    // file does not matter, and a repeated name sets the same flag again; an unknown name or a
    // value that is not a text leaves job at -1 and fails.
    for (size_t i = 0; i < jobs.size(); ++i) {
        int job = -1;
        for (int j = 0; j < LevelNumbering::kLevelsPerCrop; ++j)
            if (jobs[i].is_string() && jobs[i].get<std::string>() == LevelNumbering::JobName(j)) job = j;
        if (job < 0)
            throw ContentError{r.where() + ".jobs[" + std::to_string(i) +
                               "]: must be one of ploughing, seeding, watering, harvesting, transport"};
        // A tractor carries the harvest implement and the trailer; the other jobs need the ox team's rig.
        if (v.look.kind == VehicleLook::Kind::Tractor && job != LevelNumbering::Harvesting &&
            job != LevelNumbering::Transport)
            throw ContentError{r.where() + ".jobs[" + std::to_string(i) + "]: a tractor cannot work " +
                               LevelNumbering::JobName(job)};
        v.jobs[static_cast<size_t>(job)] = true;
    }
    if (number > 0 && v.look.kind == VehicleLook::Kind::Oxen)
        look.FailField("kind", "\"oxen\" is vehicle 0 only; the others are tractors");
    // The second set of driving figures is required for the ox team and refused for tractors,
    // whose tractorTopSpeed and tractorGears therefore stay 0.
    if (v.look.kind == VehicleLook::Kind::Oxen) {
        Reader tractor = r.Child("tractorLook");
        v.tractorTopSpeed = tractor.Number("topSpeed", 5.0f, 80.0f);
        v.tractorGears = tractor.Int("gears", 1, 12);
    } else if (r.Has("tractorLook")) {
        r.FailField("tractorLook", "is for the ox team only");
    }
    if (number == 0) {
        // Vehicle 0 plays every level nobody else can: it must be the ox team, free, able to work every job.
        if (v.look.kind != VehicleLook::Kind::Oxen) look.FailField("kind", "of vehicle 0 must be \"oxen\"");
        if (v.price != 0) r.FailField("price", "of vehicle 0 must be 0");
        for (int j = 0; j < LevelNumbering::kLevelsPerCrop; ++j)
            if (!v.jobs[static_cast<size_t>(j)])
                r.FailField("jobs", std::string("of vehicle 0 must include ") + LevelNumbering::JobName(j));
    }
    return v;
}

// The level number decides the job, and the job decides the layout: transport levels carry
// bundles, the others a field, and giving the wrong one is an error instead of being ignored. The
// crop must already be read, because its area bounds the field.
LevelContent ReadLevel(const Reader& r, int level, const CropContent& crop) {
    LevelContent l;
    l.objective = r.Text("objective");
    l.coins = r.Int("coins", 0, 100000);
    l.timeLimit = r.Number("timeLimit", 0.0f, 3600.0f);
    l.start = r.Marker("start");
    const int job = LevelNumbering::JobOf(level);
    if (job == LevelNumbering::Transport) {
        if (r.Has("field")) r.FailField("field", "is not used on a transport level");
        const json& list = r.Field("bundles");
        if (!list.is_array() || list.empty() || list.size() > 40)
            r.FailField("bundles", "must be a list of 1 to 40 places");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = r.where() + ".bundles[" + std::to_string(i) + "]";
            if (!list[i].is_array() || list[i].size() != 2 || !list[i][0].is_number() || !list[i][1].is_number())
                throw ContentError{where + ": must be a pair [x, z]"};
            l.bundles.emplace_back(list[i][0].get<float>(), list[i][1].get<float>());
        }
    } else {
        if (r.Has("bundles")) r.FailField("bundles", "are only used on transport levels");
        Reader f = r.Child("field");
        FieldLayout field;
        field.origin = f.Vec2("origin", Reader::kWorldLimit);
        field.rows = f.Int("rows", 1, 30);
        field.columns = f.Int("columns", 1, 30);
        field.patchSize = f.Number("patchSize", 1.0f, 20.0f);
        // The field must lie inside its crop's area, or the area trigger never sees the work.
        const glm::vec2 half = glm::vec2(field.columns, field.rows) * field.patchSize * 0.5f;
        const glm::vec2 areaHalf = crop.areaSize * 0.5f;
        // Compares distances from the area's centre, with columns along x and rows along z. Ten
        // columns by six rows of 2 m patches have half sizes 10 and 6; set 5 m off centre along x
        // in an area 30 m wide, the far edge is at 5 + 10 = 15, which just fits the half width of
        // 15. The 0.01 forgives rounding.
        if (glm::any(glm::greaterThan(glm::abs(field.origin - crop.areaCentre) + half, areaHalf + 0.01f)))
            f.Fail("the field does not fit inside the " + crop.name + " area");
        l.field = field;
    }
    return l;
}

}  // namespace

// Reports failure through the error text: exceptions from the JSON parser and from the checks are
// both caught here. Checking stops at the first problem, so a file with several mistakes shows
// them one at a time.
FarmContentResult ParseFarmContent(std::string_view text, std::string_view fileName) {
    FarmContentResult result;
    const std::string file(fileName);
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        result.error = file + ": not valid JSON (byte " + std::to_string(e.byte) + ")";
        return result;
    } catch (const json::exception& e) {  // a number too large for any type, for one
        result.error = file + ": not valid JSON (" + e.what() + ")";
        return result;
    }
    try {
        FarmContent farm;
        Reader top(root, file);
        const json& crops = top.Field("crops");
        if (!crops.is_array() || crops.size() != farm.crops.size())
            top.FailField("crops", "must list exactly " + std::to_string(farm.crops.size()) + " crops");
        for (size_t i = 0; i < farm.crops.size(); ++i)
            farm.crops[i] = ReadCrop(Reader(crops[i], file + ": crop " + std::to_string(i)));
        const json& levels = top.Field("levels");
        if (!levels.is_array() || levels.size() != farm.levels.size())
            top.FailField("levels", "must list exactly " + std::to_string(farm.levels.size()) + " levels, found " +
                                        std::to_string(levels.is_array() ? levels.size() : 0));
        // Hands each level the crop it belongs to; with five levels per crop, level 7 is checked
        // against crop 1.
        for (int i = 0; i < LevelNumbering::kLevelCount; ++i)
            farm.levels[static_cast<size_t>(i)] = ReadLevel(
                Reader(levels[static_cast<size_t>(i)], file + ": level " + std::to_string(i)), i,
                farm.crops[static_cast<size_t>(LevelNumbering::CropGroup(i))]);
        const json& vehicles = top.Field("vehicles");
        if (!vehicles.is_array() || vehicles.empty() || vehicles.size() > 8)
            top.FailField("vehicles", "must list 1 to 8 vehicles");
        for (size_t i = 0; i < vehicles.size(); ++i)
            farm.vehicles.push_back(
                ReadVehicle(Reader(vehicles[i], file + ": vehicle " + std::to_string(i)), static_cast<int>(i)));
        farm.loadPieces = top.Int("loadPieces", 1, 40);
        // A bundle the trailer has no piece for can never be loaded, and the level never won.
        for (int i = 0; i < 25; ++i) {
            // Levels with a field have no bundles, so they count 0 here and always pass.
            const size_t bundles = farm.levels[static_cast<size_t>(i)].bundles.size();
            if (bundles > static_cast<size_t>(farm.loadPieces))
                throw ContentError{file + ": level " + std::to_string(i) + ": " + std::to_string(bundles) +
                                   " bundles, but a trailer load set has only " + std::to_string(farm.loadPieces) +
                                   " pieces (loadPieces)"};
        }
        const Reader stars = top.Child("stars");
        farm.stars.twoStars = stars.Number("twoStars", 0.0f, 1.0f);
        farm.stars.threeStars = stars.Number("threeStars", 0.0f, 1.0f);
        // Equal shares are allowed; only a three-star share below the two-star one is refused.
        if (farm.stars.threeStars < farm.stars.twoStars)
            stars.FailField("threeStars", "must be at least twoStars: three stars ask for more time left than two");
        farm.guide1 = top.Texts("guide1", 4, 4);
        farm.guide2 = top.Texts("guide2", 4, 4);
        // Must stay the last step of the try block: until here, any throw leaves content empty
        // beside its error.
        result.content = std::move(farm);
    } catch (const ContentError& e) {
        result.error = e.message;
    } catch (const json::exception& e) {
        result.error = file + ": " + e.what();
    }
    return result;
}

// A file that cannot be read returns the loader's own error unparsed. Only the bare file name goes
// into parse messages, not the folder it lies in.
FarmContentResult LoadFarmContent(const std::filesystem::path& file) {
    const engine::LoadResult text = engine::ResourceLoader::ReadNamed(file, engine::FileKind::Json);
    if (!text) return {std::nullopt, text.error};
    return ParseFarmContent(*text.bytes, file.filename().string());
}
