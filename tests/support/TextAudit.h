#pragma once
#include <string>
#include <vector>

namespace testsupport {

// Walks every text of every loaded scene, shown or not, the way a player would read the screens
// built so far. Each check returns one line per fault, naming the object path and the text, so a
// failing test says what to mend.
class TextAudit {
public:
    // Texts drawn smaller than `minSize` canvas units (the font size times every scale above it,
    // and the smallest <size=...> inside the text).
    static std::vector<std::string> TooSmall(float minSize = 14);
    // Words drawn into generated pictures (the content pack's "art/drawn-text.json" gives each one's
    // pixel size in its picture) that read smaller than `minSize` canvas units where an image of the
    // loaded scenes shows the picture: the drawn size times the image's height over the picture's,
    // times every scale above; a picture inside a text (<sprite name=...>) stands as high as the text's
    // size there. Only pictures whose name starts with `prefix`.
    static std::vector<std::string> TooSmallInPictures(float minSize = 14, const std::string& prefix = "");
    // Captions on flat-colour buttons whose contrast with the button is under `minRatio` (the
    // usual luminance contrast ratio, 1 to 21).
    static std::vector<std::string> LowContrastOnButtons(float minRatio = 4.5f);
    // Shown, non-empty texts whose laid-out lines run out of their rectangle.
    static std::vector<std::string> OutOfTheirBox(float slack = 1);

    // "Root/Child/Text" for messages.
    static std::string PathOf(const void* gameObject);
    static float ContrastRatio(float r1, float g1, float b1, float r2, float g2, float b2);
};

}  // namespace testsupport
