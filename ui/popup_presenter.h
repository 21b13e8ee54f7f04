// The popup presenter: puts a modal popup above everything on a layer and gives the
// popup the function that closes it.
#pragma once
#include <functional>
#include <optional>

#include "ui/layer.h"

namespace G {

constexpr int POPUP_PRIORITY = 1000000;
using PopupClose = std::function<void()>;
using PopupFactory = std::function<LayerPtr(const PopupClose& close)>;

// hideBanner unset means: hide the banner while the popup is up if it shows now.
// Answers the popup (nothing when the factory made none).
LayerPtr showPopup(const PopupFactory& factory, const LayerPtr& parent,
                   std::optional<bool> hideBanner = std::nullopt);

}  // namespace G
