/// What the coins button of the display opens: what coins are for, and a button that leads to the shop. It has no
/// logic of its own.
#pragma once

#include "ui/popups/standard_popup.h"

namespace ember {

class BuyCoinsPopup final : public StandardPopup {};

}  // namespace ember
