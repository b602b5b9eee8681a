#pragma once
// Layouts: JSON assets (content/ui, one per form or item asset) that name each node and its
// components. A form's layout:
//   {"Logic": "GameLogic.UIRoleSelectForm",
//    "Root": {"Name": "UIRoleSelectForm", "Anchor": "Stretch", "Components": [{"Type": "Canvas"}],
//             "Children": [{"Name": "m_TitleTxt", "Position": [0, 300], "Size": [400, 60],
//                           "Components": [{"Type": "Text", "Text": "选择英雄", "FontSize": 36}]}]}}
// Node members: Name, Active, Anchor ("Stretch", or AnchorMin/AnchorMax), Pivot, Position (the
// anchored position), Size (the size delta), Scale, Rotation, Components, Children. Components
// name other nodes by a path relative to their own node (or, failing that, to the layout's root).
// Any error (an unknown member, component or node reference, a wrong type) fails the whole layout
// with one error naming the file and the node.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/ui/UINode.h"

namespace Platform {

struct UILayoutAsset {
    std::unique_ptr<UINode> Root;  // null when the layout failed (logged)
    std::string Logic;             // the form logic's class name ("" when none)
};

class UILayout {
public:
    // Loads the layout asset of that name (an asset name, see Assets) and builds its tree.
    static UILayoutAsset Load(std::string_view assetName);
    // Builds a tree from layout JSON; `file` names it in errors.
    static UILayoutAsset Build(const nlohmann::json& layout, std::string_view file);
};

}  // namespace Platform
