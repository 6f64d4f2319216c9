// The cached pedal artwork: rendered by a pure function, installed here, and handed to the
// look-and-feel so printed text and knob scales show the same wear and light as the paint.
#include "gui/view/VextromBassView.h"

#include "gui/artwork/PedalArtwork.h"

void VextromBassView::renderPedal()
{
    lookAndFeel.inkImage = &inkTexture;
    lookAndFeel.inkOwner = this;
    lookAndFeel.inkArea = pedalImageArea.toFloat();

    auto art = artwork::renderPedalArt (pedalImageArea, getLocalBounds(), renderScale);
    pedalImage = std::move (art.pedalImage);
    inkTexture = std::move (art.inkTexture);
    logoImage = std::move (art.logoImage);
    surroundImage = std::move (art.surroundImage);
    surroundArea = art.surroundArea;
    underlayImage = {};
}
