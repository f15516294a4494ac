/*
 * Turns a text into quads, keeping its layout apart from the resolution of its glyphs. Setters
 * only mark a change; Layout() rebuilds when the style it last used no longer matches. OnShow()
 * picks the scale to rasterise for, and OnFill() turns that into texels and stacks shadow, outline
 * and face as passes over one layout. AddPass() reads the layout without refreshing it, so
 * OnFill() has to bring it up to date first.
 */
#include "engine/ui/text/Label.h"

#include <algorithm>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRoot.h"

namespace kw {
namespace {

// Glyphs have more texels than pixels, which keeps them crisp between pixels and while they pulse. Large ones need
// less.
constexpr float kExtraTexelsPerPixel = 0.7f;
// This cap takes over from about 57 pixels to the em, where 0.7 * 57 reaches 40.
constexpr float kMostExtraTexels = 40;

// They are rasterised at two sizes to the octave only, so that labels share them.
constexpr float kSizesPerOctave = 2;
// Between these limits the possible sizes are 8, 11, 16, 23, 32 and so on up to 256.
constexpr float kLeastTexels = 8;
constexpr float kMostTexels = 256;

// A label that rests at less than this of its root's scale is most likely about to grow.
constexpr float kLeastRelativeScale = 0.5f;

constexpr std::string_view kOutlineColor = "_OutlineColor";
constexpr std::string_view kOutlineWidth = "_OutlineWidth";

constexpr char32_t kCaret = U'|';

float ScaleOf(const SceneObject& object) {
    return glm::length(object.LocalToWorld().y);
}

}  // namespace

void Label::Outline::Describe(Fields<Outline>& fields) {
    fields.Field("width", &Outline::width);
    fields.Field("color", &Outline::color);
}

void Label::Shadow::Describe(Fields<Shadow>& fields) {
    fields.Field("offset", &Shadow::offset);
    fields.Field("color", &Shadow::color);
}

KW_DEFINE_TYPE(Label) {
    type.Field("text", &Label::mText);
    type.Field("font", &Label::mFont);
    type.Field("fontSize", &Label::mFontSize);
    type.Field("align", &Label::mAlign);
    type.Field("spacing", &Label::mSpacing);
    type.Field("maxLines", &Label::mMaxLines);
    type.Field("outline", &Label::mOutline);
    type.Field("shadow", &Label::mShadow);
}

void Label::SetText(std::string_view text) {
    if (text == mText) return;
    mText = text;
    // The style that Layout() compares holds neither the text nor the font, so a change of either
    // must drop it here.
    mLaidOutAs.reset();
    MarkAsChanged();
}

void Label::SetFont(std::shared_ptr<Typeface> font) {
    if (font == mFont) return;
    mFont = std::move(font);
    mLaidOutAs.reset();
    MarkAsChanged();
}

void Label::SetFontSize(int size) {
    if (std::exchange(mFontSize, size) != size) MarkAsChanged();
}

void Label::SetSpacing(Vec2 spacing) {
    if (std::exchange(mSpacing, spacing) != spacing) MarkAsChanged();
}

// The layout still covers the whole text, so revealing more characters does not move those already
// shown.
void Label::SetVisibleCharacters(std::optional<std::size_t> count) {
    if (std::exchange(mVisibleCharacters, count) != count) MarkAsChanged();
}

void Label::SetCaret(std::optional<std::size_t> index) {
    if (std::exchange(mCaret, index) != index) MarkAsChanged();
}

Vec2 Label::Size() {
    const Vec2 given = GivenSize();
    // An axis without a given length takes that of the content.
    if (given.x > 0 && given.y > 0) return given;
    const Vec2 content = Layout().Size();
    return {given.x > 0 ? given.x : content.x, given.y > 0 ? given.y : content.y};
}

const TextLayout& Label::Layout() {
    // The size is kept at 1 or more because OnFill() divides by it.
    const TextLayout::Style style{static_cast<float>(std::max(mFontSize, 1)), mSpacing, GivenSize(), mMaxLines};
    if (mFont && mLaidOutAs != style) {
        mLayout.Build(mText, *mFont, style);
        mLaidOutAs = style;
    }
    return mLayout;
}

// Glyphs follow a change of scale only once it has come to rest, so that a tween rasterises nothing.
void Label::OnShow(float pixelsPerWorldUnit) {
    const float pixelsPerUnit = pixelsPerWorldUnit * ScaleOf(Owner());
    const bool atRest = std::exchange(mLastPixelsPerUnit, pixelsPerUnit) == pixelsPerUnit;
    // The first call goes on even while the scale is moving, as no glyph size has been chosen yet.
    if (mRasterisedAt == pixelsPerUnit || (mRasterisedAt && !atRest)) return;

    const UiRoot* root = Owner().GetComponentInParent<UiRoot>();
    const float unscaled = root ? pixelsPerWorldUnit * ScaleOf(root->Owner()) : 0;
    // Suppose the root's scale is 1 and the label's 0.1. A label first seen in motion is
    // rasterised for 1, ready to grow to full size; one that rests there is rasterised for 0.5.
    const float wanted = std::max(pixelsPerUnit, unscaled * (atRest ? kLeastRelativeScale : 1));
    if (TexelsPerEm(wanted) != TexelsPerEm(mPixelsPerUnit)) MarkAsChanged();
    mPixelsPerUnit = wanted;
    // At rest the true scale is kept, not the raised one, or the check above would never match and
    // the work would repeat on each call.
    mRasterisedAt = atRest ? pixelsPerUnit : wanted;
}

// For example, 20 pixels to the em want 20 + 14 = 34 texels. Twice log2(34) is about 10.2, which
// rounds to 10 and gives 2^5 = 32.
int Label::TexelsPerEm(float pixelsPerUnit) {
    const float pixels = Layout().FontSize() * pixelsPerUnit;
    const float wanted = pixels + std::min(pixels * kExtraTexelsPerPixel, kMostExtraTexels);
    const float step = std::round(std::log2(std::max(kLeastTexels, wanted)) * kSizesPerOctave);
    return RoundToInt(std::min(kMostTexels, std::exp2(step / kSizesPerOctave)));
}

void Label::OnFill(Geometry& geometry) {
    if (!mFont) return;
    Outline outline = mOutline;
    // Such a material's outline replaces the label's own. The material is then dropped, since the
    // outline is drawn as quads of its own.
    if (geometry.material && geometry.material->HasProperty(kOutlineColor)) {
        outline = {geometry.material->GetFloat(kOutlineWidth), geometry.material->GetColor(kOutlineColor)};
        geometry.material.reset();
    }

    // The outline and the shadow shrink with the text.
    const float shrink = Layout().FontSize() / mLaidOutAs->fontSize;
    const int texels = TexelsPerEm(mPixelsPerUnit);
    const bool outlined = outline.width > 0 && mFont->CanOutline();
    // A width of 3 at font size 30 is a tenth of an em, so 64 texels give 6. The lower limit keeps
    // a thin outline from rounding away.
    const int outlineTexels =
        outlined ? std::clamp(RoundToInt(outline.width / mLaidOutAs->fontSize * texels), 1, texels / 2) : 0;

    // When the font moves on to a fresh texture half way, a second attempt finds all glyphs on that one.
    for (int attempt = 0; attempt < 2 && geometry.texture != mFont->GetTexture(); ++attempt) {
        geometry.texture = mFont->GetTexture();
        // Quads from the first attempt hold coordinates on the texture that was given up.
        geometry.quads.clear();
        if (mShadow.offset != Vec2(0)) {
            AddPass({mShadow.offset * shrink, texels, outlineTexels, mShadow.color}, geometry.quads);
        }
        if (outlined) AddPass({Vec2(0), texels, outlineTexels, outline.color}, geometry.quads);
        // Last, so that the face covers the outline and the shadow. It is filled opaque, whatever
        // alpha the label's color has.
        AddPass({Vec2(0), texels, 0, GetColor().WithAlpha(1)}, geometry.quads);
    }
}

void Label::AddPass(const Pass& pass, std::vector<Quad>& quads) {
    const float em = mLayout.FontSize();
    const auto addGlyph = [&](char32_t code, Vec2 pen) {
        if (code == U' ' || code == U'\n') return;
        const Typeface::Glyph glyph = mFont->GetGlyph(code, pass.texels, pass.outlineTexels);
        if (glyph.area.Size().x <= 0) return;
        quads.push_back(
            MakeQuad({}, {pen + glyph.area.min * em, pen + glyph.area.max * em}, glyph.uv, ToRgba8(pass.color)));
    };

    const Rect box = LocalRect();
    const Vec2 align = mAlign ? kw::PivotOffset(*mAlign) : PivotOffset();
    // Spare height is shared out by the alignment: a box 100 high around text 40 high starts the
    // text 30 below its top at 0.5, and at the very top at 1.
    const float top = box.max.y - (box.Size().y - mLayout.Size().y) * (1 - align.y);
    const auto& characters = mLayout.Characters();
    const std::size_t shown = mVisibleCharacters.value_or(characters.size());
    for (const TextLayout::Line& line : mLayout.Lines()) {
        const Vec2 start = pass.offset + Vec2(box.min.x + (box.Size().x - line.width) * align.x, top - line.baseline);
        for (std::size_t i = line.begin; i < std::min(line.end, shown); ++i) {
            addGlyph(characters[i].code, start + Vec2(characters[i].x, 0));
        }
        // An unset caret compares less than any index and so fails the first test. An index at the
        // end of a line is left to a later one; the last line also takes any index past the text
        // and puts the caret at its end.
        if (mCaret >= line.begin && (mCaret < line.end || &line == &mLayout.Lines().back())) {
            const float x = mCaret < line.end ? characters[*mCaret].x : line.endX;
            // Half the bar's advance is taken off to centre it on the boundary between two
            // characters.
            addGlyph(kCaret, start + Vec2(x - mFont->Advance(kCaret) * em / 2, 0));
        }
    }
}

}  // namespace kw
