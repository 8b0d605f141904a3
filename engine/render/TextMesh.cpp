/*
 * Renders a string to a texture with SDL_ttf and hands it to the object's SpriteRenderer as a
 * sprite. Awake has to run first, as it finds or adds the renderer that Refresh writes to.
 */
#include "engine/render/TextMesh.h"

#include <SDL_ttf.h>

#include "engine/core/GameObject.h"
#include "engine/render/Draw.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Font.h"

namespace engine {

void TextMesh::Awake() {
    renderer = GetComponent<SpriteRenderer>();
    if (!renderer) renderer = gameObject->AddComponent<SpriteRenderer>();
    Refresh();
}

void TextMesh::LateUpdate() { Refresh(); }

bool TextMesh::Refresh() {
    if (text == builtText && fontSize == builtSize && color == builtColor) return true;
    builtText = text;
    builtSize = fontSize;
    builtColor = color;
    if (text.empty()) {
        renderer->sprite = nullptr;
        return true;
    }
    auto font = Font::Default();
    TTF_Font* face = font ? font->At(fontSize) : nullptr;
    if (!face) return false;
    // The colour is baked into the pixels here, which is why a colour change needs a rebuild.
    SDL_Surface* s = TTF_RenderUTF8_Blended(face, text.c_str(), Draw::ToSdl(color));
    if (!s) return false;
    auto texture = Texture::FromSurface(s);
    SDL_FreeSurface(s);
    if (!texture) return false;
    renderer->sprite = Sprite::FromTexture(texture, "World_Text");
    // FromTexture sets 100, so the real value goes in afterwards; changing pixelsPerUnit alone
    // shows at the next rebuild.
    renderer->sprite->pixelsPerUnit = pixelsPerUnit;
    return true;
}

}  // namespace engine
