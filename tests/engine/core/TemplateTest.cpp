/*
 * Checks how JSON becomes a template and how a template becomes objects in the scene. Lantern and
 * Wick supply fields of different kinds: an enum, a colour, a small integer, a list of structs,
 * references and an asset. The tests build a template from text, instantiate it and look at where
 * its references lead, or expect an error that names the faulty place. Two more cover the merging
 * of templates as plain JSON and the freeing of assets that hold one another.
 */
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

#include "engine/core/AssetStore.h"
#include "engine/scene/TemplateSource.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Fuel { Oil, Wax };

struct Wick {
    float length = 1;
    Ref<SceneObject> tip;

    // A plain struct lists its fields here, which lets a reference nested in a vector, such as
    // wicks[0].tip, be read and redirected like one of the component itself.
    static void Describe(Fields<Wick>& fields) {
        fields.Field("length", &Wick::length);
        fields.Field("tip", &Wick::tip);
    }
};

class Lantern : public Component {
    KW_TYPE(Lantern, Component);

public:
    Fuel fuel = Fuel::Oil;
    Color color;
    std::uint8_t panes = 4;
    std::vector<Wick> wicks;
    Ref<Lantern> twin;
    std::shared_ptr<TextAsset> label;
    std::string twinAtCreation;

protected:
    // Records what the twin looks like at the moment of creation, which shows whether references
    // and the twin's own fields were filled in before the callback.
    void OnCreate() override { twinAtCreation = twin ? twin->Owner().Path() + ' ' + EnumName(twin->fuel) : ""; }
};

KW_DEFINE_TYPE(Lantern) {
    type.Field("fuel", &Lantern::fuel);
    type.Field("color", &Lantern::color);
    type.Field("panes", &Lantern::panes);
    type.Field("wicks", &Lantern::wicks);
    type.Field("twin", &Lantern::twin);
    type.Field("label", &Lantern::label);
}

using TemplateTest = EngineTest;

TEST_F(TemplateTest, InstancesGetTheirOwnReferencesAndShareAssets) {
    constexpr std::string_view kJson = R"({
        "layer": "UI", "position": [1, 2], "scale": [2, 3],
        "components": {"Lantern": {"color": "#ff000080", "twin": "Small", "label": "texts/hot",
                                   "wicks": [{"length": 3, "tip": "Small"}]}},
        "children": {"Small": {"components": {"Lantern": {"fuel": "Wax", "twin": ".."}}}, "Small#2": {"active": false}}
    })";
    const auto label = std::make_shared<TextAsset>("hot");
    const auto source =
        MakeTemplate(kJson, [&](std::string_view name) { return name == "texts/hot" ? label : nullptr; });
    EXPECT_EQ(source->Root().GetComponent<Lantern>()->twinAtCreation, "") << "a template gets no callbacks";

    SceneObject& shelf = SceneObject::Create("Shelf");
    // Both instances exist before the first is checked, so a reference that led to the template or
    // to the other instance would be noticed.
    for (SceneObject* instance : {&source->Instantiate(&shelf), &source->Instantiate(&shelf)}) {
        const Lantern& lantern = *instance->GetComponent<Lantern>();
        // The parent's callback already sees Wax in its child: all fields of the tree are set
        // before the first OnCreate.
        EXPECT_EQ(lantern.twinAtCreation, "/Shelf/Test/Small Wax");
        EXPECT_EQ(lantern.twin->twin, &lantern);
        EXPECT_EQ(lantern.wicks.at(0).tip, &instance->Child(0));
        EXPECT_EQ(lantern.label, label);
        EXPECT_EQ(lantern.color, (Color{1, 0, 0, 128 / 255.f}));
        // The scale was given as two numbers; the missing z becomes 1, not 0.
        EXPECT_EQ(instance->LocalScale(), Vec3(2, 3, 1));
        // The key was "Small#2": the suffix keeps the JSON keys distinct and is dropped from the
        // name.
        EXPECT_EQ(instance->Child(1).Name(), "Small");
        EXPECT_EQ(instance->Child(1).Layer(), Layers::kUi);
        EXPECT_FALSE(instance->Child(1).IsActive());
    }
}

TEST_F(TemplateTest, MistakesNameTheirPlace) {
    const auto withLantern = [](std::string fields) { return R"({"components": {"Lantern": {)" + fields + "}}}"; };
    // Each row pairs a template with a part of its error. The value 256 is one more than the
    // std::uint8_t of panes can hold, and the lone brace fails in the parser, before there is a
    // path to name.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"children": {"A": {"components": {"Candle": {}}}}})",
         "Test.children.A.components.Candle: unknown component"},
        {R"({"postion": [0, 0]})", "postion: unknown property"},
        {withLantern(R"("size": 1)"), "Lantern.size: unknown field"},
        {withLantern(R"("fuel": "Gas")"), "unknown choice \"Gas\""},
        {withLantern(R"("panes": 256)"), "panes: expected a whole number in range"},
        {withLantern(R"("color": "#12345g")"), "expected a colour"},
        {withLantern(R"("wicks": [{"tip": "Nowhere"}])"), "wicks[0].tip: no SceneObject at \"Nowhere\""},
        {withLantern(R"("label": "texts/none")"), "no TextAsset named \"texts/none\""},
        {"{", "Test: "},
    };
    for (const auto& [json, message] : cases) {
        EXPECT_THAT([&] { MakeTemplate(json); }, ThrowsMessage<DataError>(HasSubstr(message)));
    }
}

TEST(TemplateSourceTest, ExtendingOverlaysReplacesAndRemoves) {
    const Json sources = ParseJson(R"({
        "Base": {"tag": "a", "components": {"L": {"x": 1, "y": [1, 2]}, "M": {}}, "children": {"A": {"tag": "a"}, "B": {}}},
        "Piece": {"scale": 2},
        "Loop": {"children": {"Again": {"extends": "Loop"}}}
    })");
    const auto flatten = [&](const char* json) {
        return FlattenTemplate(ParseJson(json), [&](const std::string& name) { return sources.at(name); });
    };
    // Objects merge key by key, so x survives and A gains a scale, but an array is replaced whole:
    // [3] and not [3, 2]. Null removes an entry, and C is itself extended from within the
    // children.
    EXPECT_EQ(flatten(R"({"extends": "Base", "components": {"L": {"y": [3]}, "M": null, "N": {}},
                          "children": {"A": {"scale": 3}, "B": null, "C": {"extends": "Piece", "tag": "c"}}})"),
              ParseJson(R"({"tag": "a", "components": {"L": {"x": 1, "y": [3]}, "N": {}},
                            "children": {"A": {"tag": "a", "scale": 3}, "C": {"scale": 2, "tag": "c"}}})"));
    // Loop has a child that extends Loop, which would unfold without end.
    EXPECT_THROW(flatten(R"({"extends": "Loop"})"), DataError);
    // Null for a child that the base does not have is an error, so a misspelt removal cannot pass
    // unnoticed.
    EXPECT_THROW(flatten(R"({"extends": "Base", "children": {"Typo": null}})"), DataError);
}

TEST_F(TemplateTest, TheUnloadPassFreesWhatOnlyTheStoreHoldsThroughChains) {
    auto label = std::make_shared<TextAsset>("hot");
    const Ref<Asset> weakLabel = label.get();
    AssetStore::Keep(label);
    auto source = MakeTemplate(R"({"components": {"Lantern": {"label": "any"}}})", [&](auto) { return label; });
    AssetStore::Keep(source);
    label.reset();
    // The test still holds source, whose Lantern holds the label, so neither may go.
    AssetStore::UnloadUnused();
    EXPECT_TRUE(weakLabel);

    source.reset();
    EXPECT_TRUE(weakLabel);
    // One pass must free both: only once the template is gone does the store become the label's
    // last holder.
    EXPECT_EQ(AssetStore::UnloadUnused(), 2u);
    EXPECT_FALSE(weakLabel);
}

}  // namespace
}  // namespace kw
