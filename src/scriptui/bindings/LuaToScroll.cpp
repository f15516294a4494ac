/*
 * Registers what scripts see of scroll views: three classes over components, and a module of
 * functions that start from a menu object. A call from a script lands either in an entry wrapped
 * by `Bind`, which gets its arguments as typed parameters, or in one that reads the Lua stack
 * itself and names the member to `GetSelf`. The module leads from a menu to its list or pager, and
 * the script then works with that component through its class. The state lives in the components;
 * nothing is kept here.
 */
#include "scriptui/bindings/LuaToScroll.h"

#include "engine/scene/SceneObject.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptCalls.h"
#include "scriptui/layout/ConstraintSticker.h"
#include "scriptui/scroll/KeshUIScrollEndless.h"
#include "scriptui/scroll/KeshUIScrollObjects.h"
#include "scriptui/scroll/ScrollSurface.h"

namespace kw {
namespace {

using List = KeshUIScrollObjects;
using Pager = KeshUIScrollEndless;

// A property setter finds its arguments as `__newindex` does: the object first, the key second,
// the assigned value third.
constexpr int kPropertyValue = 3;

// Nil clears the callback. A script error in it is logged, and the scrolling goes on.
template <class Driver>
int SetCallback(lua_State* L, std::string_view member, std::function<void()> Driver::*callback) {
    // The object and the new value are both read before the slot is touched, so an error in
    // reading them leaves the old callback in place.
    Driver& driver = GetSelf<Driver>(L, member);
    const auto function = Get<LuaFunctionRef>(L, kPropertyValue);
    driver.*callback = nullptr;
    // The lambda keeps its own copy of the reference, since `function` itself ends with this call.
    if (function) driver.*callback = [function] { RCall(function); };
    return 0;
}

// The settings on the menu name the object that holds the scrolled content. The result is null for
// a null menu, a menu without settings, or settings whose `tabGo` is not set.
SceneObject* ContentOf(SceneObject* menu) {
    const KeshSVSettings* settings = menu ? menu->GetComponent<KeshSVSettings>() : nullptr;
    return settings ? settings->tabGo.Get() : nullptr;
}

// Looks for the driver on the content object, not on the menu that the script passes in. The same
// menu can thus be asked for a list and for a pager, and gives null for the one it lacks.
template <class Driver>
Driver* DriverOf(SceneObject* menu) {
    const SceneObject* content = ContentOf(menu);
    return content ? content->GetComponent<Driver>() : nullptr;
}

// The view sits on the content or above it, so the search goes upwards from there. Without a view
// the call does nothing.
void SetScrollWheelFactor(SceneObject* menu, float factor) {
    const SceneObject* content = ContentOf(menu);
    if (auto* view = content ? content->GetComponentInParent<KeshUIScrollView>() : nullptr)
        view->scrollWheelFactor = factor;
}

// An error before the list's `Init`.
KeshUIScrollView& ViewOf(const List& list) {
    return *Ref(list.View());
}

// Fixes the argument to false, so scripts call this with nothing but the list.
void List_ResetPosition(List& list) {
    list.ResetPosition(false);
}

int List_ConstrainOffset(lua_State* L) {
    return Put(L, ViewOf(GetSelf<List>(L, "ScrollObjects.ConstraitOffset")).ConstrainOffset());
}

void List_SetRestrictBounds(List& list, std::optional<bool> instant) {
    // The bounds are invalidated first, so that the restriction does not work from those measured
    // before the script changed the items.
    ViewOf(list).InvalidateBounds();
    ViewOf(list).RestrictWithinBounds(instant.value_or(false));
}

// The count is written after `ForceAwake` and before `Init`, which has to find it in place. When
// it is left out, the component's own `SURFACE_NUM` stays.
void Pager_Init(Pager& pager, std::optional<int> slotCount) {
    pager.ForceAwake();
    pager.SURFACE_NUM = slotCount.value_or(pager.SURFACE_NUM);
    pager.Init();
}

// Gives the script just the page to choose and hands no result back.
void Pager_RestrainScroll(Pager& pager, int page) {
    pager.RestrainScroll(page);
}

// One setter for plain fields, stamped out per field. It stores the value and does nothing more,
// so the pager notices it when it next reads the field.
template <class Value, Value Pager::*Field>
void Pager_Set(Pager& pager, Value value) {
    pager.*Field = value;
}

// Unlike the other callbacks, this one is not cleared by nil.
int Pager_SetOnDragingPage(lua_State* L) {
    // The delegate made here carries one int to the script, while the lambdas of `SetCallback`
    // pass nothing.
    Pager& pager = GetSelf<Pager>(L, "KeshUIScrollEndless.OnDragingPage");
    if (const auto function = Get<LuaFunctionRef>(L, kPropertyValue))
        pager.onDragingPage = MakeDelegateV<int>(function);
    return 0;
}

int Surface_ResetItem(lua_State* L) {
    GetSelf<ScrollSurface>(L, "ScrollSurface.ResetItem").ResetItem();
    return 0;
}

// A null slot counts as not nearest instead of being an error.
bool Surface_GetIsNearest(ScrollSurface* slot) {
    return slot && slot->GetIsNearest();
}

int Surface_GetIndex(lua_State* L) {
    return Put(L, GetSelf<ScrollSurface>(L, "ScrollSurface.gid").gid());
}

}  // namespace

void LuaToScrollSurface::Register(lua_State* L) {
    const RgsScope scope = RgsClass<ScrollSurface, Component>(L, "ScrollSurface");
    scope.ClassType<ScrollSurface>();
    scope.Functions({{"ResetItem", Surface_ResetItem}, {"GetIsNearest", Bind<&Surface_GetIsNearest>}});
    // Given a getter and no setter; the number that scripts read is the slot's `gid`.
    scope.PropertyX("GO_index", Surface_GetIndex);
}

void LuaToScrollView::Register(lua_State* L) {
    RgsM(L, "ScrollView")
        .Functions({
            {"SetScrollWheelFactor", Bind<&SetScrollWheelFactor>},
            {"GetScrollEndless", Bind<&DriverOf<Pager>>},
            {"GetScrollObjects", Bind<&DriverOf<List>>},
        });
}

void LuaToScrollObjects::Register(lua_State* L) {
    const RgsScope scope = RgsClass<List, Component>(L, "ScrollObjects");
    scope.ClassType<List>();
    scope.Functions({
        {"Init", Bind<&List::Init>},
        {"ResetPosition", Bind<&List_ResetPosition>},
        {"RepositionNow", Bind<&List::RepositionNow>},
        {"ConstrainOffset", List_ConstrainOffset},
        {"SetRestrictBounds", Bind<&List_SetRestrictBounds>},
        {"RestrainScroll", Bind<&List::RestrainScroll>},
    });
    // The null getter leaves these properties with a setter alone. The lambdas differ in the name
    // used for errors and in the member that gets filled.
    scope.PropertyX("OnDragWithinBounds", nullptr, [](lua_State* L) {
        return SetCallback(L, "ScrollObjects.OnDragWithinBounds", &List::onDragWithinBounds);
    });
    scope.PropertyX("OnDragWhenFinished", nullptr, [](lua_State* L) {
        return SetCallback(L, "ScrollObjects.OnDragWhenFinished", &List::onDragWhenFinished);
    });
    scope.PropertyX("OnDragWhenStarted", nullptr, [](lua_State* L) {
        return SetCallback(L, "ScrollObjects.OnDragWhenStarted", &List::onDragWhenStarted);
    });
    scope.PropertyX("OnDragAfterRecycle", nullptr, [](lua_State* L) {
        return SetCallback(L, "ScrollObjects.OnDragAfterRecycle", &List::onDragAfterRecycle);
    });
}

void LuaToScrollEndless::Register(lua_State* L) {
    const RgsScope scope = RgsClass<Pager, Component>(L, "ScrollEndless");
    scope.ClassType<Pager>();
    scope.Functions({
        {"Init", Bind<&Pager_Init>},
        {"ResetPosition", Bind<&Pager::ResetPosition>},
        {"GetTab", Bind<&Pager::GetTab>},
        {"SetCapacity", Bind<&Pager::SetCapacity>},
        {"SetDragScroll", Bind<&Pager::SetDragScroll>},
        {"SetDragReachedPage", Bind<&Pager_Set<int, &Pager::mPagedMaxReach>>},
        {"SetDragMomentum", Bind<&Pager::SetDragMomentum>},
        {"SetCenterOnIndex", Bind<&Pager::SetCenterOnIndex>},
        {"SetCenterOnChild", Bind<&Pager::SetCenterOnChild>},
        {"SetLockOnScroll", Bind<&Pager_Set<bool, &Pager::mLockOnScroll>>},
        {"SetLockOnDragMove", Bind<&Pager::SetLockOnDragScroll>},
        {"SetGapOnSurface", Bind<&Pager_Set<int, &Pager::mSegSurf>>},
        {"RestrainScroll", Bind<&Pager_RestrainScroll>},
    });
    // Needs a setter of its own because its callback takes a page number.
    scope.PropertyX("OnDragingPage", nullptr, Pager_SetOnDragingPage);
    scope.PropertyX("OnDragWhenFinished", nullptr, [](lua_State* L) {
        return SetCallback(L, "ScrollEndless.OnDragWhenFinished", &Pager::onDragWhenFinished);
    });
    scope.PropertyX("OnDragWhenStarted", nullptr, [](lua_State* L) {
        return SetCallback(L, "ScrollEndless.OnDragWhenStarted", &Pager::onDragWhenStarted);
    });
}

}  // namespace kw
