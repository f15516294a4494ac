/*
 * Calls the host functions reachable from the script globals with wrong, extreme and stale
 * arguments, and demands that each call returns or raises a script error. The fixture brings the
 * game to one of two moments, so the same calls run with and without a full boot. Pushers put
 * their values on the shared Lua state anew for each call. The stack height and the state must be
 * the same afterwards, because the loop keeps its own place on that stack.
 */
#include <filesystem>
#include <functional>
#include <limits>

#include "app/GameApp.h"
#include "support/GameTest.h"

namespace kw {
namespace {

// Lists {path, function} for all that the globals lead to through tables and metatables.
constexpr const char* kListFunctions = R"(
    local found, seen = {}, {[package] = true}
    local function visit(value, path)
        if seen[value] or (type(value) ~= "function" and type(value) ~= "table") then return end
        seen[value] = true
        if type(value) == "function" then
            found[#found + 1] = {path, value}
            return
        end
        for key, inner in next, value do visit(inner, path .. (path == "" and "" or ".") .. tostring(key)) end
        visit(getmetatable(value), path)
    end
    visit(_G, "")
    return found
)";

using Pusher = std::function<void()>;

// "lua_core" runs before there are texts, tables, pools or a sound player.
enum class Moment { BeforeTheServices, AfterTheBoot };

class HostileArgumentsTest : public BootTest, public testing::WithParamInterface<Moment> {
protected:
    // Texts serve as raw paths too.
    HostileArgumentsTest() { std::filesystem::current_path(mDataDir.Path()); }

    void SetUp() override {
        BootTest::SetUp();
        if (GetParam() == Moment::AfterTheBoot) {
            Boot();
        } else {
            GameApp::LoadFirstScene(GameApp::GameChoose::Develop);
            Step(2);
            LuaToAddonMgr::Init();
            // Removed before the functions are listed, so it is not among those called at this
            // moment.
            Lua("Tolmen.PoolManager_LoadData = nil");
        }
        L = LuaToAddonMgr::m_L;
    }

    template <class T>
    Pusher Value(T value) const {
        return [this, value] { Put(L, value); };
    }

    std::vector<Pusher> Values() {
        // Each push makes and destroys another object, so the script value outlives the object
        // behind it.
        const auto destroyed = [this] {
            SceneObject& object = SceneObject::Create("Gone");
            Put(L, object);
            object.DestroyNow();
        };
        // The explicit length of 10 keeps the embedded zero byte and the z after it. mSubject is
        // read at each push, so the last pusher follows MakeSubject.
        return {Value(nullptr),
                Value(true),
                Value(0),
                Value(std::numeric_limits<int>::min()),
                Value(1e300),
                Value(std::numeric_limits<double>::quiet_NaN()),
                Value(""),
                Value(std::string("%s{0}{9\xFF\0z", 10) + std::string(300, 'z')),
                Value(Vec3(1)),
                Value(Bytes{1, 2}),
                Value(Eval<LuaFunctionRef>("function() end")),
                [this] { std::fill_n(static_cast<char*>(lua_newuserdata(L, 8)), 8, '\x03'); },
                destroyed,
                [this] { Put(L, mSubject); }};
    }

    // A fresh object for each function: a component of its class where that can be made.
    void MakeSubject(std::string_view path) {
        SceneObject& object = SceneObject::Create("Subject");
        // "FontString.SetPosition" asks for the type "FontString"; a path without a dot is used
        // whole.
        const Type* type = LuaToAddonMgr::GetType(path.substr(0, path.find('.')));
        const bool isComponent = type && type->IsA(Component::StaticType()) && type->Create();
        mSubject = isComponent ? static_cast<Object*>(&object.AddComponent(*type)) : &object;
    }

    // The function is on the stack top.
    void Call(std::initializer_list<Pusher> arguments) const {
        const int top = lua_gettop(L);
        // The call consumes this copy and the arguments, so the function stays on top for the next
        // call.
        lua_pushvalue(L, top);
        for (const Pusher& push : arguments) push();
        if (lua_pcall(L, static_cast<int>(arguments.size()), 0, 0) != 0) {
            EXPECT_NE(LuaRaw::ErrorMessage(L), "C++ exception");
            lua_pop(L, 1);
        }
        ASSERT_EQ(lua_gettop(L), top);
        ASSERT_EQ(LuaToAddonMgr::m_L, L);
    }

    lua_State* L = nullptr;
    Ref<Object> mSubject;
};

TEST_P(HostileArgumentsTest, EveryHostFunctionGivesAResultOrAScriptError) {
    // A function is taken for a host function if its C entry is that of Tolmen.Check or print; Lua
    // functions and other C functions are skipped.
    const auto entryOf = [this](std::string_view name) {
        const GuardStack guard(L);
        Put(L, Eval<LuaFunctionRef>(name));
        return lua_tocfunction(L, -1);
    };
    const std::array entries{entryOf("Tolmen.Check"), entryOf("print")};
    const std::vector<Pusher> values = Values();

    int called = 0;
    Put(L, Eval<LuaTableRef>(kListFunctions));
    // Slot 1 holds the list, 2 the key, 3 the pair, 4 the path and 5 the function. Cutting back to
    // 2 keeps the key that lua_next needs, after a continue too.
    for (lua_pushnil(L); lua_next(L, 1); lua_settop(L, 2)) {
        lua_rawgeti(L, 3, 1);
        const auto path = Get<std::string>(L, -1);
        lua_rawgeti(L, 3, 2);
        if (std::ranges::count(entries, lua_tocfunction(L, -1)) == 0) continue;

        SCOPED_TRACE(path);
        MakeSubject(path);
        // With 14 values, each function is called 1 + 14 * (1 + 2 * 14 + 1) = 421 times.
        Call({});
        for (const Pusher& first : values) {
            Call({first});
            for (const Pusher& rest : values) {
                Call({first, rest});
                Call({first, rest, rest});
            }
            Call({first, first, first, first, first});
        }
        ++called;
    }
    lua_settop(L, 0);
    EXPECT_GT(called, 40);

    // The engine ends first, so that errors logged while it shuts down are in the log before they
    // are taken.
    mEngine.reset();
    mLog.TakeErrors("");
}

INSTANTIATE_TEST_SUITE_P(Script, HostileArgumentsTest, testing::Values(Moment::BeforeTheServices, Moment::AfterTheBoot),
                         [](const auto& info) { return EnumName(info.param); });

}  // namespace
}  // namespace kw
