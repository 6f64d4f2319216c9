#include "processor/PluginProcessor.h"

#include "processor/CabinetIrFile.h"
#include "processor/CabinetIrXml.h"

namespace cabinet = gravelo::cabinet;

juce::Result VextromBassProcessor::loadCabinetIr (const juce::File& file)
{
    auto response = std::make_shared<cabinet::ImpulseResponse>();
    const auto result = cabinet::readImpulseFile (file, *response);
    if (result.wasOk())
        cabinetSlot.set (std::move (response));
    return result;
}

void VextromBassProcessor::forgetCabinetIr()
{
    cabinetSlot.set (nullptr);
}

bool VextromBassProcessor::hasCabinetIr() const
{
    return cabinetSlot.get() != nullptr;
}

juce::String VextromBassProcessor::cabinetIrName() const
{
    const auto response = cabinetSlot.get();
    return response != nullptr ? response->name : juce::String();
}

void VextromBassProcessor::takeCabinetIrFrom (const juce::XmlElement& document)
{
    // A document without a response, or with one that cannot be read, plays the built-in cab,
    // as it did where it came from (an older version, or nothing loaded).
    std::shared_ptr<const cabinet::ImpulseResponse> response;
    if (const auto* element = cabinet::findIn (document))
        if (auto read = cabinet::fromXml (*element))
            response = std::make_shared<const cabinet::ImpulseResponse> (std::move (*read));
    cabinetSlot.set (std::move (response));
}
