/*
 * Caches the image, then starts an endless yoyo tween of its alpha from 0.6 to 1; without an image
 * nothing starts.
 */
#include "game/core/ui/GlowImage.h"

#include "engine/anim/Tween.h"

void GlowImage::Awake() { image = GetComponent<engine::Image>(); }

void GlowImage::Start() {
    if (!image) return;
    engine::Image* img = image;
    img->color.a = 0.6f;
    engine::Tweens::To<float>([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 1, fadeDuration, img)
        ->SetLoops(-1, engine::LoopType::Yoyo);
}
