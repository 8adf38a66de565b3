// game/scene/pages/RentChat.h — the landlord's chat that plays over the phone when the
// rent falls due, and the rent's check mark on the phone.
//
//   Phone/RentChat                                 the overlay, hidden except while a chat plays
//   Phone/RentChat/Window/PaidLayout/Bubble<j>     the paid conversation's bubbles
//   Phone/RentChat/Window/CantPayLayout/Bubble<j>  the cannot-pay conversation's bubbles
//   Phone/Screen/Header/Rent/Check                 the check mark once the rent is paid
//
// The overlay is the phone's last child, so it covers the screen, its pages and the quit
// button, and it follows the phone wherever the layout puts and scales it.
#pragma once

namespace game {

class RentCollector;
struct GameParts;
struct RentData;

class RentChat {
public:
    // Needs the phone, its header and the status manager of parts.
    static RentCollector* Build(GameParts& parts, const RentData& rent);
};

}  // namespace game
