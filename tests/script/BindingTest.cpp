/*
 * Exercises the bridge between C++ and Lua with small types of its own. The fixture registers them
 * as modules and classes, puts live objects into script globals, and the tests then run snippets
 * and compare their printed results, their errors or the state of the C++ side. Get reads an
 * argument from the Lua stack and Put pushes a result, so a value passes both in one Echo call.
 * The tests share a few concerns: who keeps an object alive, which Lua thread is current, and that
 * the stack is empty again after a call.
 */
#include <memory>
#include <stdexcept>

#include "engine/lua/LuaState.h"
#include "engine/ui/events/Callbacks.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/binding/LuaRgsTableX.h"
#include "script/binding/ScriptCalls.h"
#include "support/GameTest.h"

namespace kw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Pair;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// The numeric values take part in Burn: Oil counts 0, Wax 1 and Gas 2 per second.
enum class Wick { Oil, Wax, Gas };

class Lamp : public Component {
    KW_TYPE(Lamp, Component);

public:
    int Burn(int seconds, Wick kind) { return burnt += seconds * static_cast<int>(kind); }
    Color Tint() const { return mTint; }
    void SetTint(Color tint) { mTint = tint; }

    int burnt = 0;
    Callbacks onChange;

private:
    Color mTint;
};

class DeskLamp : public Lamp {
    KW_TYPE(DeskLamp, Lamp);
};

class Shade : public Component {
    KW_TYPE(Shade, Component);
};

KW_DEFINE_TYPE(Lamp) {}
KW_DEFINE_TYPE(DeskLamp) {}
KW_DEFINE_TYPE(Shade) {}

struct Ticket {
    int number = 7;
};

// Takes argument 1 as a T and returns it, so that one script expression tests the conversion in
// both directions.
template <class T>
int Echo(lua_State* L) {
    return Put(L, Get<T>(L, 1));
}

// Tells whether argument 1 already is a T. This is stricter than Get, which also converts.
template <class T>
int Is(lua_State* L) {
    return Put(L, IsType<T>(L, 1));
}

int Lamp_Hang(lua_State* L) {
    // The receiver counts as an argument: lamp:Hang() passes one and lamp:Hang(p, 3) passes three,
    // and both end in the usage text.
    CheckArgCount(L, 2, "Usage: Hang(point)");
    GetSelf<Lamp, Vec3>(L, "Lamp:Hang").Owner().SetLocalPosition(Get<Vec3>(L, 2));
    return 0;
}

int Lamp_SetOnChange(lua_State* L) {
    EventDelegate_Set(L, Get<Ref<Lamp>>(L, 1)->onChange);
    return 0;
}

int Fail(lua_State*) {
    // Leaves a function that Lua called, so the binding has to catch it and turn it into a Lua
    // error.
    throw std::logic_error("out of oil");
}

int IsCurrentThread(lua_State* L) {
    return Put(L, LuaToAddonMgr::m_L == L);
}

// Scripts see `lamp`, whose own class is not registered, its sibling `shade`, their `object` and a plain `ticket`.
class BindingTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The state exists only after the base class has set up the game.
        L = LuaToAddonMgr::m_L;
        Register();
        mObject = SceneObject::Create("Desk");
        mLamp = mObject->AddComponent<DeskLamp>();
        SetGlobal("object", mObject);
        SetGlobal("lamp", mLamp);
        SetGlobal("shade", mObject->AddComponent<Shade>());
        SetGlobal("ticket", mTicket);
    }

    void Register() const {
        RgsM(L, "Test.Echo")
            .Functions({
                {"bool", Echo<bool>},
                {"int", Echo<int>},
                {"byte", Echo<std::uint8_t>},
                {"uint", Echo<std::uint32_t>},
                {"long", Echo<std::int64_t>},
                {"text", Echo<std::optional<std::string>>},
                {"wick", Echo<Wick>},
                {"vec", Echo<Vec3>},
                {"type", Echo<const Type*>},
                {"func", Echo<LuaFunctionRef>},
                {"any", Echo<LuaValue>},
                {"object", Echo<Ref<SceneObject>>},
                {"lamp", Echo<Ref<Lamp>>},
                {"ticket", Echo<std::shared_ptr<Ticket>>},
            });
        RgsM(L, "Test").Functions({{"Fail", Fail},
                                   {"IsCurrentThread", IsCurrentThread},
                                   {"IsLamp", Is<Ref<Lamp>>},
                                   {"IsTicket", Is<std::shared_ptr<Ticket>>},
                                   {"IsWick", Is<Wick>}});
        // Given a pointer to a field, Bind makes a getter and BindSetter a setter; no wrapper
        // function has to be written.
        RgsClass<Ticket>(L, "Ticket").PropertyX("number", Bind<&Ticket::number>, BindSetter<&Ticket::number>);

        const RgsScope lamp = RgsClass<Lamp, Component>(L, "LampClass");
        lamp.ClassType<Lamp>();
        lamp.Functions({{"Burn", Bind<&Lamp::Burn>}, {"Hang", Lamp_Hang}});
        // Without a setter the property is read-only, and assigning to it is an error.
        lamp.PropertyX("burnt", Bind<&Lamp::burnt>);
        lamp.PropertyX("tint", Bind<&Lamp::Tint>, BindSetter<&Lamp::SetTint>);
        // The reverse case: it can be assigned, but reading it gives nil.
        lamp.PropertyX("onChange", nullptr, Lamp_SetOnChange);
    }

    lua_State* L = nullptr;
    Ref<SceneObject> mObject;
    Ref<Lamp> mLamp;
    std::shared_ptr<Ticket> mTicket = std::make_shared<Ticket>();
};

// A snippet with the result it prints or, in the test of errors, the start of its message.
struct Case {
    const char* code;
    const char* result;
};

TEST_F(BindingTest, ValuesCrossByTheRulesOfTheirType) {
    Lua("E = Test.Echo");
    // Fractions are cut toward zero, and an int stops at its limits, while a byte wraps: 300 - 256
    // = 44. A long reaches the script as a string of unsigned digits, so -1 shows as 2^64 - 1. An
    // enum takes its exact name, a number or a string of digits. Reading a lamp from the scene
    // object or from a sibling component finds the lamp beside it, but IsLamp accepts just the
    // lamp itself. A ticket comes back as the same script value, a scene object as a new one.
    for (const auto& [code, result] : std::initializer_list<Case>{
             {"E.bool(0), E.bool(nil), E.bool()", "true, false, false"},
             {"E.int(3.9), E.int(-3.9), E.int('12'), E.int({})", "3, -3, 12, 0"},
             {"E.int(1e30), E.int(-1/0), E.int(0/0)", "2147483647, -2147483648, 0"},
             {"E.byte(300), E.uint(-1), E.uint(3e9)", "44, 4294967295, 3000000000"},
             {"E.long(-1), E.long('-5'), E.long(' 12x3'), E.long(true)", "18446744073709551615, 0, 12, 0"},
             {"E.long(1e30), type(E.long(0))", "9223372036854775807, string"},
             {"E.text(12), E.text({}), #E.text('a\\0b')", "12, nil, 3"},
             {"E.wick('Wax'), E.wick(2.9), E.wick('1'), E.wick(9)", "Wax, Gas, Wax, 9"},
             {"Test.IsWick('wax'), Test.IsWick(nil), Test.IsWick(77)", "false, false, true"},
             {"local v = E.vec({x = 1, y = 2}) return v.x, v.y, v.z", "1, 2, 0"},
             {"E.type('Lamp') == LampClass.GetClassType(), E.type('LampClass') == import_type('Lamp')", "true, true"},
             {"E.type(5), E.func(nil), E.func(print) == print", "nil, nil, true"},
             {"E.any(true), E.any(1.5), E.any('x'), E.any({}), E.any(io.stdout)", "true, 1.5, x, nil, nil"},
             {"E.lamp(object).burnt, E.lamp(shade).burnt, E.lamp(ticket), E.lamp(newproxy())", "0, 0, nil, nil"},
             {"Test.IsLamp(lamp), Test.IsLamp(object), Test.IsLamp(ticket), Test.IsTicket(lamp)",
              "true, false, false, false"},
             {"E.ticket(ticket) == ticket, E.ticket(nil), E.object(object) == object", "true, nil, false"},
         }) {
        EXPECT_EQ(Lua(code), result) << code;
    }
    // Likewise, a component read as a scene object gives its owner.
    EXPECT_EQ(Eval<Ref<SceneObject>>("shade"), mObject);
}

TEST_F(BindingTest, DeliberateErrorsKeepTheirTextAndExceptionsGetAPrefix) {
    // Misuse that the binding detects itself is reported in plain words, while an exception from
    // C++ code gets the "[SafeCall]" prefix. The last snippet overwrites the index that Test.Fail
    // keeps in its first upvalue, after which the function is unusable, so it has to stay behind
    // the other use of Test.Fail.
    for (const auto& [code, start] : std::initializer_list<Case>{
             {"lamp:Hang()", "Usage: Hang(point)"},
             {"lamp:Hang({x = 1, y = 1}, 3)", "Usage: Hang(point)"},
             {"lamp:Hang(5)", "invalid arguments to method: Lamp:Hang"},
             {"lamp.Hang(object, {x = 1, y = 1})", "invalid arguments to method: Lamp:Hang"},
             {"Test.Echo.func()", "Converter : bad function"},
             {"Test.Echo.type('Nothing')", "bad type name : Nothing"},
             {"Test.Echo.type(lamp)", "need Type, got DeskLamp"},
             {"Test.Echo.type(newproxy())", "null type"},
             {"lamp.burnt = 1", "member burnt does not exist"},
             {"Test.Fail()", "[SafeCall] : exception \nstd::logic_error: out of oil"},
             {"Test.Echo.wick('wax')", "[SafeCall] : exception \n"},
             {"Test.Echo.ticket(lamp)", "[SafeCall] : exception \n"},
             {"return Ticket.number", "[SafeCall] : exception \n"},
             {"debug.setupvalue(Test.Fail, 1, 0) Test.Fail()", "SafeCallApi : bad function index 0"},
         }) {
        EXPECT_THAT(LuaError(code), StartsWith(start)) << code;
    }

    // A number now occupies the name, so no module can be opened beneath it.
    Lua("Number = 1");
    EXPECT_THAT([&] { RgsM(L, "Number.Inner"); },
                testing::ThrowsMessage<std::exception>("Bad module name Number.Inner"));
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(BindingTest, MembersAreFoundAlongTheBaseClasses) {
    // Registered after its subclass and still found through it. Its Burn always fails, which
    // proves that the Burn of the derived class is found first.
    RgsClass<Component>(L, "AnyComponent").Functions({{"IsEnabled", Bind<&Component::IsEnabled>}, {"Burn", Fail}});

    // 3 seconds times 2 for Gas make 6. IsEnabled, reached through LampClass, also works on a
    // shade, because it belongs to their common base.
    EXPECT_EQ(Lua("lamp:Burn(3, 'Gas'), lamp.burnt, lamp:IsEnabled(), LampClass.IsEnabled(shade)"), "6, 6, true, true");
    EXPECT_EQ(Lua("lamp.unknown, lamp.onChange, shade.burnt"), "nil, nil, nil");

    // The table leaves out alpha, which becomes 1. A class table also accepts new keys, such as
    // "added".
    Lua("lamp.tint = {r = 0.5, g = 0, b = 1}  ticket.number = ticket.number + 1  LampClass.added = 2");
    EXPECT_EQ(mLamp->Tint(), (Color{0.5f, 0, 1, 1}));
    EXPECT_EQ(mTicket->number, 8);
    EXPECT_EQ(Lua("LampClass.added"), "2");
    // The text shows the true class, DeskLamp, although scripts know it only through Lamp.
    EXPECT_THAT(Lua("lamp"), MatchesRegex("Desk \\(DeskLamp\\): [0-9A-F]{8}"));
    EXPECT_EQ(Lua("tostring(LampClass), LampClass.__tostring(5), LampClass.__tostring('Desk')"),
              "(bad type), (bad type), (bad type)");
}

TEST_F(BindingTest, ADestroyedObjectReadsAsGone) {
    mObject->DestroyNow();
    Step();
    // A handle that remembered just the place of its object might now find this new lamp instead.
    SceneObject::Create("Successor").AddComponent<DeskLamp>();

    EXPECT_EQ(Lua("Tolmen.Check(lamp), Tolmen.Check(object), Test.Echo.any(lamp), lamp"),
              "false, false, nil, (bad type)");
    EXPECT_THAT(LuaError("lamp:Burn(1, 1)"), HasSubstr("missing or destroyed"));
    // Passing a destroyed object to a script yields nil, not another dead handle.
    SetGlobal("lamp", mLamp);
    EXPECT_EQ(Lua("lamp"), "nil");
}

TEST_F(BindingTest, ScriptsShareAssetsAndPlainObjectsUntilTheyAreCollected) {
    auto asset = std::make_shared<TextAsset>("text");
    SetGlobal("asset", asset);
    // Exchanging the pointers away leaves the script as the sole owner; the weak pointers watch
    // without keeping anything alive.
    const std::weak_ptr<Asset> weakAsset = std::exchange(asset, nullptr);
    const std::weak_ptr<Ticket> weakTicket = std::exchange(mTicket, nullptr);
    LuaToAddonMgr::CollectGarbage();
    EXPECT_EQ(Eval<std::shared_ptr<Asset>>("asset"), weakAsset.lock());
    EXPECT_EQ(Lua("ticket.number"), "7");

    // Calling the finaliser by hand must not free anything twice.
    Lua("ticket:__gc() ticket, asset = nil, nil");
    LuaToAddonMgr::CollectGarbage();
    EXPECT_TRUE(weakAsset.expired());
    EXPECT_TRUE(weakTicket.expired());
}

TEST_F(BindingTest, FetchingObjectsEveryFrameKeepsTheHeapBounded) {
    // Every fetch makes a new script value, so this leaves 2000 pieces of garbage per frame, or
    // 300,000 over the whole run.
    Lua("Timer.EachFrame(function() for _ = 1, 2000 do Test.Echo.object(object) end return true end)");
    Lua("Tolmen.LuaGcSet('log', 1)");
    int mostAlive = 0;
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        mostAlive = std::max(mostAlive, HostObjects::Count());
    }
    // Equal to twenty frames of garbage: the collector must keep pace and not wait for the heap to
    // fill up.
    EXPECT_LT(mostAlive, 40'000);
    EXPECT_EQ(mLog.Count("Weak force GC diff"), 150);
}

TEST_F(BindingTest, HostArraysCountFromZero) {
    SetGlobal("bytes", Bytes{10, 20, 30});
    SetGlobal("lamps", std::vector<Ref<Lamp>>{mLamp, nullptr});

    // An element follows the rules of its type, so 300 becomes 44 in a byte, and a fractional
    // index is cut: 1.9 means 1.
    EXPECT_EQ(Lua("bytes[1] = 300 return bytes[0], bytes[1.9], bytes.Length, #bytes, bytes.other"),
              "10, 44, 3, 3, nil");
    EXPECT_EQ(Lua("lamps[0].burnt, lamps[1], #lamps"), "0, nil, 2");
    // The message gives the index and then the length.
    EXPECT_EQ(LuaError("bytes[3]"), "array index out of bounds: 3 3");
    EXPECT_EQ(LuaError("lamps[-1] = lamp"), "array index out of bounds: -1 2");
    // Called by hand with a foreign receiver, the accessor has to notice that a lamp is no array.
    EXPECT_EQ(LuaError("getmetatable(bytes).__index(lamp, 0)"), "Trying to index an invalid Array reference");
}

TEST_F(BindingTest, HostFunctionsRunOnTheCallingCoroutine) {
    // While a coroutine calls into the host, m_L is the coroutine's own state, and an exception
    // there can be caught by a pcall inside it.
    EXPECT_EQ(Lua("coroutine.wrap(function() return Test.IsCurrentThread(), (pcall(Test.Fail)) end)()"), "true, false");
    Lua("coroutine.resume(coroutine.create(Test.Fail))");
    // The coroutine died of an error, and the current state must nevertheless be the main one
    // again.
    EXPECT_EQ(LuaToAddonMgr::m_L, L);

    // The handle outlives the coroutine that made it.
    Lua("coroutine.wrap(function() Timer.EachFrame(function() ticked = true end) end)() collectgarbage()");
    Step();
    EXPECT_EQ(Lua("ticked"), "true");
}

TEST_F(BindingTest, RecursionThroughTheHostEndsInAnError) {
    // Each level passes through C++ and uses up native stack, so Lua's limit on nested C calls has
    // to stop it before the process runs out.
    Lua("local function dive() Tolmen.PCall(dive) end dive()");
    EXPECT_EQ(mLog.TakeErrors("C stack overflow"), 1);
}

TEST_F(BindingTest, DisposeReleasesAtOnceAndDroppingInTheNextFrame) {
    // watched holds its value weakly. After the full collection the table is still there only if a
    // host handle refers to it.
    const auto isKept = [] { return Eval<bool>("collectgarbage() return watched[1] ~= nil"); };
    const char* const make = "watched = setmetatable({}, {__mode = 'v'}) local t = {} watched[1] = t return t";

    auto handle = Eval<LuaTableRef>(make);
    const LuaTableRef copy = handle;
    EXPECT_TRUE(isKept());
    // Copies share one reference, so disposing of one empties the others as well.
    handle.Dispose();
    EXPECT_FALSE(isKept());
    EXPECT_FALSE(copy);

    // The returned handle dies at the end of this statement, but its reference is held until the
    // next frame.
    Eval<LuaTableRef>(make);
    EXPECT_TRUE(isKept());
    Step();
    EXPECT_FALSE(isKept());

    auto late = Eval<LuaFunctionRef>("print");
    // Takes the Lua state away while a handle still exists. The handle must then test false, and
    // calling or disposing of it must do nothing.
    mEngine.reset();
    EXPECT_FALSE(late);
    VCall(late);
    late.Dispose();
}

TEST_F(BindingTest, TypedCallbacksLogFailuresAndParameterlessOnesThrow) {
    const auto record = Eval<LuaFunctionRef>("function(o, ...) seen = {Tolmen.Check(o), ...} return 0 end");
    MakeDelegateV<SceneObject&, Vec2>(record)(*mObject, {3, 4});
    // The Vec2 arrives as two separate numbers, not as a table.
    EXPECT_EQ(Lua("unpack(seen)"), "true, 3, 4");
    // The function returns 0, which counts as true in Lua.
    EXPECT_TRUE(RCall<bool>(record));
    EXPECT_FALSE(MakeDelegateV<int>({}));

    // Without an argument the error value is a table, which has no text to show; hence "Unknown
    // Lua Error" below.
    const auto fail = Eval<LuaFunctionRef>("function(code) error(code or {}) end");
    MakeDelegateV<const char*>(fail)("boom");
    EXPECT_EQ(mLog.TakeErrors("[PCall error]test:1: boom\nstack traceback:"), 1);
    EXPECT_FALSE(RCall<bool>(fail));
    EXPECT_EQ(mLog.TakeErrors("[PCall error]Unknown Lua Error"), 1);
    // With no parameter types the failure reaches the caller as an exception and is not logged.
    EXPECT_THROW(MakeDelegateV<>(fail)(), LuaCallError);

    // A name unknown to the enum is logged and replaced by the zero value, here Oil.
    EXPECT_EQ(RCall<Wick>(Eval<LuaFunctionRef>("function() return 'Coal' end")), Wick::Oil);
    EXPECT_EQ(mLog.TakeErrors("ConverterE : "), 1);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(BindingTest, ACallbackListHasOneScriptEntry) {
    Lua("calls = ''  function note(text) return function() calls = calls .. text end end");
    mLamp->onChange.Add(std::make_shared<Callback>([] { Lua("note('host ')()"); }));
    // The second assignment replaces the first function, which therefore does not run. The new one
    // removes itself from the list in the middle of its own call.
    Lua("lamp.onChange = note('first ')  lamp.onChange = function() lamp.onChange = nil note('second ')() end");

    mLamp->onChange.Run();
    mLamp->onChange.Run();
    // The first run calls the host entry and "second", the next one just the host entry, which
    // script assignments leave untouched.
    EXPECT_EQ(Lua("calls"), "host second host ");
    EXPECT_EQ(LuaError("lamp.onChange = 5"), "Converter : bad function");
}

TEST_F(BindingTest, TablesAreCopiedOutWithoutChangingTheirKeys) {
    // Lua converts a number to a string in place, and doing that to a key would derail the walk
    // through the table, so keys have to be converted from a copy.
    const auto pairs = Eval<LuaRgsTableX>("{5, 6, a = '7'}").ToList<std::string, int>();
    EXPECT_THAT(pairs, UnorderedElementsAre(Pair("1", 5), Pair("2", 6), Pair("a", 7)));
    EXPECT_THAT(LuaRgsTableX::Create().ToList(), ElementsAre());
    // A default-constructed object refers to no table at all, unlike the empty one that Create
    // makes.
    EXPECT_THAT([] { LuaRgsTableX().ToList(); }, testing::ThrowsMessage<std::exception>("[LuaRgsTableX] null data"));
    EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace
}  // namespace kw
