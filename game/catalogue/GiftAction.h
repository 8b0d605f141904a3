#pragma once

// An extra effect of a gift, run when the character receives it.
class GiftAction {
public:
    virtual ~GiftAction() = default;
    virtual void Execute() = 0;
};
