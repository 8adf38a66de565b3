// game/scene/pages/RentChat.h — the landlord's chat that plays over the phone when the
// rent falls due, and the rent's check mark on the phone.
//
//   RentChat                                  the overlay (hidden except while a chat plays)
//   RentChat/Window/PaidLayout/Bubble<j>      the paid conversation's bubbles
//   RentChat/Window/CantPayLayout/Bubble<j>   the cannot-pay conversation's bubbles
//   Phone/Screen/Header/Rent/Check            the check mark once the rent is paid
#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

class StatueManager;
class WeekDebtController;
struct RentData;

class RentChat {
public:
    static constexpr int kSortOrder = 40;  // over the phone, under the faint and ending screens

    // phone: the phone's canvas (the window flies out of it); header: the phone header.
    static WeekDebtController* Build(engine::Scene& scene, engine::Node* phone, engine::Node* header,
                                     const RentData& rent, StatueManager* statueManager);
};

}  // namespace game
