#pragma once

#include <string>

#include "base/event.h"
#include "game_framework/model/entities/entity.h"

namespace sw::KVT {

/// A level, and experience towards the next one, which needs twice as much as the last. Reaching it raises the level
/// by one and starts the experience at 0 again: what was above the threshold is dropped. Every change saves the owner.
class EntityLevelXP : public EntityModule {
public:
    static void Describe(TypeBuilder<EntityLevelXP>& type);

    std::string SaveKey() const override { return "levelxp"; }
    Json SerializeJSON() const override;
    /// A missing key leaves its field as it is.
    void DeserializeJSON(const Json& node) override;

    /// What the next level needs: 10 at level 0, 320 at level 5.
    virtual double Xp2l() const;
    virtual bool WillLevelUp(double addXP) const { return xp + addXP >= Xp2l(); }
    /// Whether the level rose; by one at most. `onLevelUp` is raised even when the other event is suppressed.
    virtual bool AddXP(double amt, bool surpressEvent = false);
    /// Leaves the level alone, even at the threshold.
    virtual void SetXP(double amt, bool surpressEvent = false);
    virtual bool HasLevel(int lvl) const { return level >= lvl; }

    Event<> onXPChanged;
    Event<> onLevelUp;
    double xp = 0;
    int level = 0;

private:
    void SaveOwner();
};

}  // namespace sw::KVT
