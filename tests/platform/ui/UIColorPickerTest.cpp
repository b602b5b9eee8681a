// The colour picker built from a layout: a set moves every control and is reported, each control
// changes the colour and reports it, showing the picker reports, and bad input is clamped or
// refused.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UIColorPicker.h"
#include "platform/ui/UILayout.h"
#include "tests/platform/ui/UIFixture.h"

namespace Platform {
namespace {

// The picker at the screen's centre (800x600): the palette 200x200 centred at (400, 350) in
// screen pixels with y up, the hue slider 200 wide at y 220.
constexpr const char* PickerLayout = R"({"Root": {"Name": "Picker", "Size": [300, 400], "Components": [
  {"Type": "ColorPicker", "Hue": "Hue", "Palette": "Palette", "Knob": "Palette/Knob", "Red": "Red", "Green": "Green",
   "Blue": "Blue", "Alpha": "Alpha", "Hex": "Hex", "Swatch": "Swatch"}], "Children": [
  {"Name": "Palette", "Position": [0, 50], "Size": [200, 200], "Components": [{"Type": "ColorGradient"}, {"Type": "ColorPalette"}],
   "Children": [{"Name": "Knob", "Size": [16, 16], "Components": [{"Type": "Image", "RaycastTarget": false}]}]},
  {"Name": "Hue", "Position": [0, -80], "Size": [200, 20], "Components": [{"Type": "ColorGradient", "Mode": "Hue"}, {"Type": "Slider"}]},
  {"Name": "Red", "Position": [0, -110], "Size": [200, 16], "Components": [{"Type": "Image"}, {"Type": "Slider"}]},
  {"Name": "Green", "Position": [0, -130], "Size": [200, 16], "Components": [{"Type": "Image"}, {"Type": "Slider"}]},
  {"Name": "Blue", "Position": [0, -150], "Size": [200, 16], "Components": [{"Type": "Image"}, {"Type": "Slider"}]},
  {"Name": "Alpha", "Position": [0, -170], "Size": [200, 16], "Components": [{"Type": "Image"}, {"Type": "Slider"}]},
  {"Name": "Hex", "Position": [0, -190], "Size": [120, 20], "Components": [{"Type": "Image"}, {"Type": "InputField", "TextNode": "Hex/Text"}],
   "Children": [{"Name": "Text", "Components": [{"Type": "Text"}]}]},
  {"Name": "Swatch", "Position": [120, 160], "Size": [40, 40], "Components": [{"Type": "Image"}]}]}})";

class ColorPickerTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        UILayoutAsset asset = UILayout::Build(nlohmann::json::parse(PickerLayout), "Picker.json");
        ASSERT_NE(asset.Root, nullptr);
        root = AddCanvas("C", 0)->Adopt(std::move(asset.Root));
        picker = root->GetComponent<ColorPicker>();
        ASSERT_NE(picker, nullptr);
        picker->OnValueChanged.AddListener([this](Color c) { seen.push_back(c); });
    }
    static void ExpectColor(Color got, Color want) {
        EXPECT_NEAR(got.r, want.r, 0.01f);
        EXPECT_NEAR(got.g, want.g, 0.01f);
        EXPECT_NEAR(got.b, want.b, 0.01f);
        EXPECT_NEAR(got.a, want.a, 0.01f);
    }
    // An edit of the hex field: focused, the text, the edit's end.
    void Type(const char* text) {
        picker->HexField->Focus();
        picker->HexField->SetTextWithoutNotify(text);
        picker->HexField->EndEdit();
    }
    UINode* root = nullptr;
    ColorPicker* picker = nullptr;
    std::vector<Color> seen;
};

TEST_F(ColorPickerTest, ASetMovesEveryControlAndIsReportedEvenWhenUnchanged) {
    picker->SetValue({0.0f, 0.5f, 1.0f, 0.25f});  // hue 7/12, full saturation and value
    picker->SetValue({0.0f, 0.5f, 1.0f, 0.25f});
    ASSERT_EQ(seen.size(), 2u);
    ExpectColor(seen[1], {0.0f, 0.5f, 1.0f, 0.25f});
    EXPECT_NEAR(picker->HueSlider->Value(), 7.0f / 12.0f, 0.001f);
    EXPECT_NEAR(picker->PaletteGradient->Hue, 7.0f / 12.0f, 0.001f);
    EXPECT_FLOAT_EQ(picker->Knob->AnchorMin.X, 1.0f);
    EXPECT_FLOAT_EQ(picker->Knob->AnchorMin.Y, 1.0f);
    EXPECT_FLOAT_EQ(picker->GreenSlider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(picker->AlphaSlider->Value(), 0.25f);
    EXPECT_EQ(picker->HexField->GetText(), "0080FF40");
    ExpectColor(picker->Swatch->Tint, {0.0f, 0.5f, 1.0f, 0.25f});
    // Without notice: the controls move, nothing is reported.
    picker->SetValue({1, 0, 0, 1}, false);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(picker->HexField->GetText(), "FF0000FF");
}

TEST_F(ColorPickerTest, EachControlChangesTheColourAndReportsIt) {
    picker->SetValue({1, 0, 0, 0.5f}, false);
    // The palette: a press at its centre is half saturation, half value, of the hue (red).
    ClickAt({400, 350});
    ASSERT_FALSE(seen.empty());
    ExpectColor(seen.back(), {0.5f, 0.25f, 0.25f, 0.5f});
    EXPECT_NEAR(picker->Knob->AnchorMin.X, 0.5f, 0.01f);
    // The hue slider keeps saturation and value: a third along is green.
    picker->HueSlider->SetValue(1.0f / 3.0f);
    ExpectColor(seen.back(), {0.25f, 0.5f, 0.25f, 0.5f});
    // A channel slider moves the hue to the new colour's.
    picker->BlueSlider->SetValue(0.5f);
    ExpectColor(seen.back(), {0.25f, 0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(picker->HueSlider->Value(), 0.5f, 0.01f);
    picker->AlphaSlider->SetValue(1.0f);
    EXPECT_FLOAT_EQ(seen.back().a, 1.0f);
    EXPECT_EQ(picker->HexField->GetText(), "408080FF");
    // The hex field at the end of an edit; "#RRGGBB" keeps full alpha.
    const size_t before = seen.size();
    Type("#00ff00");
    ASSERT_EQ(seen.size(), before + 1);
    ExpectColor(seen.back(), {0, 1, 0, 1});
    EXPECT_NEAR(picker->HueSlider->Value(), 1.0f / 3.0f, 0.01f);
}

TEST_F(ColorPickerTest, BadInputIsClampedOrRefusedAndShowingReports) {
    picker->SetValue({2.0f, -1.0f, 0.5f, 7.0f});
    ExpectColor(picker->Value(), {1.0f, 0.0f, 0.5f, 1.0f});
    // Not a colour: nothing is reported and the field shows the colour again.
    const size_t before = seen.size();
    for (const char* text : {"12345", "GG0000", "#1234567", ""}) {
        Type(text);
        EXPECT_EQ(picker->HexField->GetText(), "FF0080FF") << text;
    }
    EXPECT_EQ(seen.size(), before);
    // A grey has no hue: the hue slider stays where it was.
    picker->HueSlider->SetValue(0.25f);
    Type("808080");
    EXPECT_NEAR(picker->HueSlider->Value(), 0.25f, 0.001f);
    // Shown again, the picker reports what it shows.
    root->SetActive(false);
    seen.clear();
    root->SetActive(true);
    ASSERT_EQ(seen.size(), 1u);
    ExpectColor(seen[0], {0.5f, 0.5f, 0.5f, 1.0f});
}

}  // namespace
}  // namespace Platform
