/*
 * Supplies the silent view, whose pop-up ends without waiting, as one shared instance built on
 * first use.
 */
#include "game/cards/CardGameView.h"

engine::Routine CardGameView::ScorePopUp(CardId, std::int64_t, std::string) { co_return; }
void CardGameView::JokerPopUp(CardId, std::int64_t, engine::Color, bool) {}
void CardGameView::PlaySound(std::string_view) {}

CardGameView& CardGameView::Null() {
    static CardGameView view;
    return view;
}
