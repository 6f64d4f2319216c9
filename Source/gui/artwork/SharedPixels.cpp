/*
 * Makes a software image that reads and writes the pixels of another image. PixelsOfAnother holds
 * the source image and one read-write BitmapData over it for its whole life; each BitmapData asked
 * of the new image points into that memory, and each graphics context it makes is a software
 * renderer over itself.
 */
#include "gui/artwork/SharedPixels.h"

namespace artwork
{
namespace
{
// The software image's own pixel data, but over memory that another image owns (and that this
// one keeps alive by holding that image).
class PixelsOfAnother : public juce::ImagePixelData
{
public:
    explicit PixelsOfAnother (const juce::Image& image)
        : ImagePixelData (image.getFormat(), image.getWidth(), image.getHeight()), source (image),
          pixels (source, juce::Image::BitmapData::readWrite)
    {
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        sendDataChangeMessage();
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (*this));
    }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode mode) override
    {
        bitmap.data = pixels.getPixelPointer (x, y);
        // The size left from the requested pixel to the end of the source's data, so a bitmap at
        // (x, y) cannot claim bytes before its own start.
        bitmap.size = pixels.size - (size_t) (bitmap.data - pixels.data);
        bitmap.pixelFormat = pixels.pixelFormat;
        bitmap.lineStride = pixels.lineStride;
        bitmap.pixelStride = pixels.pixelStride;

        if (mode != juce::Image::BitmapData::readOnly)
            sendDataChangeMessage();
    }

    // A clone is a deep copy of the source, so it no longer shares pixels with either image.
    Ptr clone() override { return source.createCopy().getPixelData(); }

    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

private:
    juce::Image source;
    juce::Image::BitmapData pixels;
};
} // namespace

juce::Image imageOverPixelsOf (const juce::Image& source)
{
    if (! source.isValid())
        return {};
    return juce::Image (*new PixelsOfAnother (source));
}
} // namespace artwork
