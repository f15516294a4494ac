/*
 * Plays dialogue graphs against a real board and checks them from the scripts' side. Tests write a
 * graph as JSON text, start it through DialogueManager, tap, and compare the events that the
 * scripts received, folded into one short string, with what the walk should give. The fixture
 * loads a one-row board, puts the tutorial overlay under the screen's parent and links the
 * storyteller scripts to it. Reading the events also empties them, so an expectation covers only
 * what came since the last reading. Further tests measure the overlay's window and shade, run
 * named tutorials on loaded levels, and build faulty graphs.
 */
#include <variant>

#include "engine/scene/Template.h"
#include "engine/ui/Widget.h"
#include "engine/ui/text/Label.h"
#include "foundation/BrulUI2DParent.h"
#include "meta/dialogue/DialogueManager.h"
#include "meta/dialogue/DialogueTutorial.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/views/BoardFooter.h"
#include "resources/PkgBundleMgr.h"
#include "support/PlayTest.h"

namespace kw {
namespace {

// Small graphs on a bare board, under an overlay that no script listens to.
class DialogueTest : public PlayTest {
protected:
    // The order matters: the overlay goes under the parent of the screen, and Link's script reads
    // the global `overlay`, which therefore has to be set before the call.
    void SetUp() override {
        PlayTest::SetUp();
        Load(TestLevel({"RRB"}));
        mOverlay = PkgBundleMgr::Load<Template>("addons/play/TutorialOverlay")->Instantiate(mScreen->Parent());
        SetGlobal("overlay", mOverlay);
        Link();
    }

    // Tests that load another level call this again afterwards, with the overlay from SetUp still
    // in the global.
    static void Link() { Lua("Storyteller.ClickToLinkTutorial(overlay)"); }
    static void TapDialogue() { Lua("Storyteller.ClickToSentence()"); }

    // `name` serves as both the node's key and its dialogue's title, so an event can be traced to
    // its node. The result ends in a comma, which lets nodes be joined with `+`, and `fields` must
    // end in its own comma because "mDialogue" follows it. Node("B", R"("b")") gives "B":
    // {"DialogueTrigger": { "mDialogue": {"mTitle": "B", "sentences": ["b"]}}}, with that last
    // comma included.
    static std::string Node(std::string_view name, std::string_view sentences, std::string_view fields = "") {
        return fmt::format(
            R"("{0}": {{"DialogueTrigger": {{{2} "mDialogue": {{"mTitle": "{0}", "sentences": [{1}]}}}}}},)", name,
            sentences, fields);
    }

    // Besides `nodes` it has "Open" and "Close".
    static std::shared_ptr<DialogueGraph> MakeGraph(const std::string& nodes, std::string_view connections) {
        // `nodes` stands directly before "Open", so it must be empty or end in a comma.
        const std::string json = fmt::format(
            R"({{"nodes": {{{} "Open": {{"DialogueOpen": {{}}}}, "Close": {{"DialogueClose": {{}}}}}}, "connections": [{}]}})",
            nodes, connections);
        // The cast is unchecked: it holds only because the type name given to Make is that of the
        // graph.
        return std::static_pointer_cast<DialogueGraph>(Asset::Make("DialogueGraph", "story", json, {}, nullptr));
    }

    static void Start(const std::string& nodes, std::string_view connections) {
        DialogueManager::StartGraph(MakeGraph(nodes, connections));
    }

    // What the scripts have heard since the last call: "<" for the opening, "title:sentence", and ">" for the close.
    std::string Heard() {
        std::string heard;
        // The exchange leaves mEvents empty while the old events are read, so two calls in a row
        // give the text and then "".
        for (const NamedEvent& event : std::exchange(mEvents, {})) {
            if (event.name == "SCENE_DIALOGUE_POPUP") heard += "<";
            if (event.name == "SCENE_DIALOGUE_CLOSE") heard += ">";
            // Only sentence events get past this line, because the arguments read below are known
            // to be there, as strings, for them alone.
            if (event.name != "DIALOGUE_NEXT_SENTENCE") continue;
            // A sentence ends in a space while "<" and ">" do not: an opening followed by sentence
            // a1 of node A reads "<A:a1 ".
            heard += fmt::format("{}:{} ", std::get<std::string>(event.args[0].value),
                                 std::get<std::string>(event.args[1].value));
        }
        return heard;
    }

    float ShadeAlpha() const { return mOverlay->Find("BlackFill")->GetComponent<Widget>()->Alpha(); }

    // Tests false once the overlay is destroyed, which one test below relies on.
    Ref<SceneObject> mOverlay;
};

// The tap that ends A passes through Empty, which has nothing to say, and opens both B and C. The
// next tap advances C alone, so b2 is never heard. After c2 the close output wins over C's link
// back to A, and a tap after the close brings nothing.
TEST_F(DialogueTest, TapsWalkTheGraphToItsClose) {
    Start(Node("A", R"("a1", "a2")") + Node("Empty", "") + Node("B", R"("b1", "b2")") + Node("C", R"("c1", "c2")"),
          R"(["Open.mOutput", "A.mInput"], ["A.mOutput", "Empty.mInput"],
             ["Empty.mOutput", "B.mInput"], ["Empty.mOutput", "C.mInput"],
             ["C.mOutput", "A.mInput"], ["C.mCloseOutput", "Close.mInput"])");
    EXPECT_EQ(Heard(), "<A:a1 ");
    // A story that cannot be found logs an error and leaves the running graph where it was: the
    // loop below still goes on from a2.
    Lua("Storyteller.LoadDialogue('no-such-story')");
    EXPECT_EQ(mLog.TakeErrors("addons/dialogs/no-such-story"), 1);
    {
        // While the hold lives, a tap must not advance the dialogue. It ends with this scope,
        // before the loop, whose first entry would be "B:b1 C:c1 " had the tap counted.
        const BusyHold tapLock = GetBoard().IncreaseBlockerCount();
        TapDialogue();
    }
    for (const char* expected : {"A:a2 ", "B:b1 C:c1 ", "C:c2 ", ">", ""}) {
        TapDialogue();
        EXPECT_EQ(Heard(), expected);
    }
}

TEST_F(DialogueTest, ANodeWaitsForItsOwnCondition) {
    Start(Node("A", R"("a")", R"("mEndCondition": "GoalCollected",)") + Node("B", R"("b")"),
          R"(["Open.mOutput", "A.mInput"], ["A.mOutput", "B.mInput"])");
    TapDialogue();
    TapDialogue();
    // Neither the two taps nor a condition other than the node's own may end A, so nothing but its
    // first sentence has been heard by the next line.
    DialogueManager::EndToNextDialogue(EndCondition::SpecialItemClicked);
    EXPECT_EQ(Heard(), "<A:a ");
    DialogueManager::EndToNextDialogue(EndCondition::GoalCollected);
    EXPECT_EQ(Heard(), "B:b ");
}

// Coming back to a node is allowed as long as a sentence lies on the way round. In the first graph
// Open reaches C twice, through A and B and through B alone, and the tap goes round C, A, B to C
// once more: three times "C:c". In the second, A and B lead to each other without a word, so the
// walk stops with an error before C is heard.
TEST_F(DialogueTest, OnlyACycleWithoutSentencesStopsTheWalk) {
    const std::string nodes = Node("A", "") + Node("B", "") + Node("C", R"("c")");
    Start(nodes, R"(["Open.mOutput", "A.mInput"], ["Open.mOutput", "B.mInput"],
                    ["A.mOutput", "B.mInput"], ["B.mOutput", "C.mInput"], ["C.mOutput", "A.mInput"])");
    TapDialogue();
    EXPECT_EQ(Heard(), "<C:c C:c C:c ");

    Start(nodes, R"(["Open.mOutput", "A.mInput"], ["A.mOutput", "B.mInput"],
                    ["B.mOutput", "A.mInput"], ["B.mOutput", "C.mInput"])");
    EXPECT_EQ(Heard(), "<");
    EXPECT_EQ(mLog.TakeErrors("node \"A\" triggers itself"), 1);
}

TEST_F(DialogueTest, AHandlerMayReplaceTheGraphInMidWalk) {
    std::shared_ptr<DialogueGraph> next = MakeGraph(Node("N", R"("n1", "n2")"), R"(["Open.mOutput", "N.mInput"])");
    Start(Node("A", R"("a")") + Node("B", R"("b")") + R"("Look": {"IllustrateNode": {"mIsPopupType": true}},)",
          R"(["Open.mOutput", "A.mInput"], ["A.mOutput", "B.mInput"], ["Look.mOutput", "A.mIllustrateInput"])");
    // Subscribed after Start, so the first call comes with "B:b". The exchange empties `next`
    // before StartGraph runs, because the new graph raises the same event for n1 and would
    // otherwise enter this branch again.
    OnEvent("DIALOGUE_NEXT_SENTENCE", [&] {
        if (next) DialogueManager::StartGraph(std::exchange(next, nullptr));
    });
    // The first tap brings b and, from within its event, the opening and n1 of the new graph; the
    // second must go to the new graph and bring n2.
    TapDialogue();
    TapDialogue();
    EXPECT_EQ(Heard(), "<A:a B:b <N:n1 N:n2 ");
}

TEST_F(DialogueTest, AWindowThatIsHiddenAtOnceLeavesTheShadeClear) {
    Start(Node("A", R"("a")", R"("mIsEndDialogClose": true,)") +
              R"("Look": {"IllustrateNode": {"mIsPopupType": true, "mPosY": 70}},)",
          R"(["Open.mOutput", "A.mInput"], ["Look.mOutput", "A.mIllustrateInput"])");
    Step(3);
    EXPECT_GT(ShadeAlpha(), 0.1f);
    EXPECT_EQ(mOverlay->Find("WindowSmall")->LocalPosition().y, 70);
    TapDialogue();
    // Half a second gives a fade that outlived the window time to show itself in the shade's
    // alpha.
    StepSeconds(0.5);
    EXPECT_FALSE(mOverlay->Find("WindowSmall")->IsActive());
    EXPECT_FLOAT_EQ(ShadeAlpha(), 0.008f);
}

TEST_F(DialogueTest, TheWindowStandsOffWhatAStepNamesAndOnTheScreen) {
    Start(Node("A", R"("a")") + R"("Look": {"IllustrateNode": {"mIsPopupType": true, "mPosY": 70}},)",
          R"(["Open.mOutput", "A.mInput"], ["Look.mOutput", "A.mIllustrateInput"])");
    Step(3);
    SceneObject& window = *mOverlay->Find("WindowSmall");
    const auto windowArea = [&] { return Widget::RelativeBounds(window, window); };
    const auto worldArea = [&] { return Widget::AbsoluteBounds(window); };
    // Strict comparisons, so areas that merely touch do not overlap. A window moved just clear of
    // an area may share an edge with it.
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    // The place as laid out, taken before the first KeepInView, is what the cases without room
    // must come back to.
    const Rect where = worldArea();
    const auto isWhere = [&](const Rect& area) {
        return glm::distance(area.min, where.min) < 1e-5f && glm::distance(area.max, where.max) < 1e-5f;
    };
    ASSERT_GT(windowArea().Size().y, 0);

    // Above, below and around: what it shows goes to the nearest free height, or, with no room on the screen, stays
    // as laid out. The window itself stands where its illustration puts it.
    const float height = where.Size().y;
    // The first two areas are the window's own, moved up and down by half its height, so each
    // covers one half of it and leaves room on the other side. The third reaches from -1.5 to 1.5,
    // beyond the -1 to 1 that the checks below take as the screen's height, so no free height is
    // left.
    for (const auto& [named, free] :
         {std::pair{Rect{where.min + Vec2(0, height / 2), where.max + Vec2(0, height / 2)}, true},
          {Rect{where.min - Vec2(0, height / 2), where.max - Vec2(0, height / 2)}, true},
          {Rect{{-5, -1.5f}, {5, 1.5f}}, false}}) {
        DialogueTutorial::KeepInView({named});
        // What moves is the content that worldArea measures; the window object must keep the
        // position that its illustration gave it.
        EXPECT_EQ(window.LocalPosition(), Vec3(0, 70, 0));
        if (free) {
            EXPECT_FALSE(overlaps(worldArea(), named));
            EXPECT_GE(worldArea().min.y, -1);
            EXPECT_LE(worldArea().max.y, 1);
        } else {
            EXPECT_TRUE(isWhere(worldArea()));
        }
    }
    // With nothing named, the earlier shifts must be undone.
    DialogueTutorial::KeepInView({});
    EXPECT_TRUE(isWhere(worldArea()));

    // In a gap a little lower than itself it shrinks to fit, but its text no smaller than the game's smallest label. In
    // one much lower it can only stay as laid out.
    StepSeconds(0.5);
    const Rect opened = worldArea();
    const SceneObject& text = *window.Find("TEXT");
    const float fontSize = static_cast<float>(text.GetComponent<Label>()->FontSize());
    // The gap runs from the window's bottom edge up to the given share of its height. For a window
    // 0.4 high, 0.95 leaves 0.38, which a slight shrink fits; 0.6 leaves 0.24, which would push
    // the label's size below 23, so the scale must stay at 1 and the overlap remains.
    for (const auto& [gap, fits] : {std::pair{0.95f, true}, {0.6f, false}}) {
        const Rect above{{-5, opened.min.y + opened.Size().y * gap}, {5, 5}}, below{{-5, -5}, {5, opened.min.y}};
        DialogueTutorial::KeepInView({above, below});
        EXPECT_EQ(fits, !overlaps(worldArea(), above) && !overlaps(worldArea(), below)) << gap;
        EXPECT_GE(fontSize * text.LocalScale().y, 23 - 0.01f) << gap;
        EXPECT_EQ(fits, text.LocalScale().y < 1) << gap;
    }
}

// Where every place that keeps clear of what the step names covers either the board or a bar, the window gives way in
// its order: it covers the board's cells rather than what the bars say, and a bar rather than the cells.
TEST_F(DialogueTest, WhereTheWindowMustCoverSomethingItCoversWhatMattersLeast) {
    Start(Node("A", R"("a")") + R"("Look": {"IllustrateNode": {"mIsPopupType": true, "mPosY": 70}},)",
          R"(["Open.mOutput", "A.mInput"], ["Look.mOutput", "A.mIllustrateInput"])");
    Step(3);
    StepSeconds(0.5);
    SceneObject& window = *mOverlay->Find("WindowSmall");
    const auto worldArea = [&] { return Widget::AbsoluteBounds(window); };
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    const float height = worldArea().Size().y;
    const float cell = BoardFooter::CellWorldSize();
    // The union of the first and third cells covers the middle one too, so this is the whole row
    // "RRB".
    const Rect board = Rect::Around(Vec2(Cell(0, 0).mFrozenPosition), Vec2(cell))
                           .Union(Rect::Around(Vec2(Cell(2, 0).mFrozenPosition), Vec2(cell)));
    // What the bars say, and the bar that says nothing, just under the lowest words above the board.
    const BoardUiPuzzle& hud = *BoardUiPuzzle::main;
    std::vector<Rect> words;
    for (const SceneObject* bar :
         {hud.GoalsControl.Get(), hud.StarsControl.Get(), hud.MovesControl.Get(), hud.BoosterControl.Get()}) {
        for (const Label* label : bar->GetComponentsInChildren<Label>())
            words.push_back(Widget::AbsoluteBounds(label->Owner()));
    }
    // Starts at the top of the screen; labels below the board are passed over, since they would
    // pull the value down past it.
    float lowestWordAbove = 1;
    for (const Rect& area : words) {
        if (area.min.y > board.max.y) lowestWordAbove = std::min(lowestWordAbove, area.min.y);
    }
    const Rect stars = Widget::AbsoluteBounds(*hud.StarsControl);
    // The cases need a bar without labels whose top edge lies within half a window's height of the
    // lowest words. Otherwise a window placed just under those words might miss the bar, and the
    // last check would prove nothing.
    ASSERT_TRUE(hud.StarsControl->GetComponentsInChildren<Label>().empty());
    ASSERT_LT(stars.max.y, lowestWordAbove + height / 2);
    ASSERT_GT(stars.max.y, lowestWordAbove - height / 2);

    // The step leaves two gaps that the window fits in, and that no smaller window fits in beside what they hold: one
    // around the board's row, and one at the top, over what the bars say or over the bar without words.
    const float besideBoard = 0.45f * height;
    // The first gap at the top starts a tenth of the window's height below the lowest words, so
    // using it would cover them and the window must take the board. The second ends at those words
    // and is 1.1 heights tall, so the window fits there, over the stars' bar, and must spare the
    // cells.
    for (const auto& [top, coversBoard] :
         {std::pair{Rect{{-5, lowestWordAbove - 0.1f * height}, {5, 5}}, true},
          {Rect{{-5, lowestWordAbove - 1.1f * height}, {5, lowestWordAbove}}, false}}) {
        // Together these fill the height except for the two gaps. In the first case the third area
        // runs from 5 to 5 and is empty.
        const std::vector<Rect> named{{{-5, -5}, {5, board.min.y - besideBoard}},
                                      {{-5, board.max.y + besideBoard}, {5, top.min.y}},
                                      {{-5, top.max.y}, {5, 5}}};
        DialogueTutorial::KeepInView(named);
        const Rect placed = worldArea();
        for (const Rect& area : named) EXPECT_FALSE(overlaps(placed, area));
        for (const Rect& area : words) EXPECT_FALSE(overlaps(placed, area)) << "it covers what a bar says";
        EXPECT_EQ(overlaps(placed, board), coversBoard) << "with the gap at the top from " << top.min.y;
        EXPECT_EQ(overlaps(placed, stars), !coversBoard) << "with the gap at the top from " << top.min.y;
    }
}

TEST_F(DialogueTest, ATutorialOnTooSmallABoardFailsAndItsDialogueWaitsForTheFinger) {
    // The id in the log is the tutorial's and not the level's number: level 31 reports 2.
    for (const auto& [levelNo, loggedId] : {std::pair{1, 1}, {31, 2}}) {
        StepSeconds(1);
        Load(TestLevel({"RRB"}), levelNo);
        EXPECT_EQ(EventCount("KITEWAVE_INIT_TUTORIAL"), 1);
        EXPECT_EQ(SoundCount(538), 1);
        Link();
        Lua("Storyteller.LoadDialogue('bubbles')");
        EXPECT_EQ(mLog.TakeErrors(fmt::format("Tutorial ID: {} Error: ", loggedId)), 1);
        // The tutorial has failed, but its first sentence stays up: the tap must not bring a
        // second one.
        TapDialogue();
        EXPECT_EQ(Heard(), "<tutorials.BUBBLES:tutorials.BUBBLES-1 ");
    }
}

TEST_F(DialogueTest, AHandlerMayClearTheBoardAndDestroyTheOverlayWhileTheTutorialReports) {
    Load(TestLevel({"BGBRBG", "GBRRRB", "BGBRBG", "GBGBGB", "BGBGBG", "GBGBGB"}).Drops("Y"), 2);
    Link();
    Lua("Storyteller.LoadDialogue('rocket')");
    // Subscribed after LoadDialogue, so it runs on what the tap below brings, and removes the
    // board and the overlay while the event is still being raised.
    OnEvent("DIALOGUE_NEXT_SENTENCE", [this] {
        Lua("BlockPuzzle.ClearBoadUi()");
        mOverlay->DestroyNow();
    });
    TapDialogue();
    // Three seconds let anything the tutorial had put off run while its board and overlay are
    // gone.
    StepSeconds(3);
    EXPECT_FALSE(mOverlay);
    EXPECT_FALSE(DialogueManager::mCurrentTutorial);
    TapDialogue();
    EXPECT_EQ(EventCount("SCENE_DIALOGUE_CLOSE"), 0);
}

// In turn: a node of a kind that is no dialogue node, a link that runs from an input to an output,
// a link to a node that does not exist, and an opening that leads straight to the close. The last
// goes through Start, so the error may come from building the graph or from starting it.
TEST_F(DialogueTest, FaultyGraphsAreRefused) {
    EXPECT_THROW(MakeGraph(R"("A": {"Label": {}},)", ""), DataError);
    EXPECT_THROW(MakeGraph(Node("A", ""), R"(["A.mInput", "Open.mOutput"])"), DataError);
    EXPECT_THROW(MakeGraph("", R"(["Open.mOutput", "Nobody.mInput"])"), DataError);
    EXPECT_THROW(Start("", R"(["Open.mOutput", "Close.mInput"])"), DataError);
}

}  // namespace
}  // namespace kw
