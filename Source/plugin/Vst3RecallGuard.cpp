// The VST3's entry point: JUCE's plug-in factory behind a thin guard of our own, for two
// faults that meet in Debian 12's Ardour (7.3).
//
// Silence on a mono track: Ardour sets the bus arrangements it wants (one input, one output) and
// then keeps handing process() as many channels per bus as the buses had when the plug-in was
// made (two outputs); JUCE's wrapper finds a bus of another size than it agreed to and outputs
// silence. The guard gives JUCE's process() each bus with the channels agreed, the first ones
// of what the host handed over.
//
// A frozen host on a preset recall: JUCE's edit controller asks the host to read every parameter again (restartComponent with
// kParamValuesChanged) from inside setComponentState. Ardour 7.3 restores a preset of its own
// while it holds the plug-in's process lock, and that request takes the same lock on the same
// thread: Ardour stopped for good. The guard hands the host JUCE's controller unchanged but for
// that one request, which it holds back until setComponentState has returned and sends from the
// message loop. Everything else passes straight through: other interfaces are JUCE's own
// objects, asked for through the guard.
#include <juce_events/juce_events.h>

// Steinberg's headers are not written for our warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/vstspeaker.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

// JUCE's own factory function, renamed where the wrapper is compiled (Source/plugin/CMakeLists.txt).
extern "C" Steinberg::IPluginFactory* PLUGIN_API juceGetPluginFactory();

namespace
{
using namespace Steinberg;

template <typename Interface>
bool is (const TUID asked)
{
    return FUnknownPrivate::iidEqual (asked, Interface::iid);
}

// The reference count every object here shares: deleted at the last release.
template <typename Self>
struct Counted
{
    std::atomic<uint32> refs { 1 };

    uint32 addReference() { return ++refs; }
    uint32 releaseReference()
    {
        const auto left = --refs;
        if (left == 0)
            delete static_cast<Self*> (this);
        return left;
    }
};

// The host's component handler as JUCE's controller sees it.
class HeldBackHandler final : public Vst::IComponentHandler, private Counted<HeldBackHandler>
{
public:
    explicit HeldBackHandler (Vst::IComponentHandler& hostHandler) : host (hostHandler) { host.addRef(); }

    tresult PLUGIN_API queryInterface (const TUID asked, void** obj) override
    {
        if (is<FUnknown> (asked) || is<Vst::IComponentHandler> (asked))
        {
            addRef();
            *obj = static_cast<Vst::IComponentHandler*> (this);
            return kResultOk;
        }
        return host.queryInterface (asked, obj); // the host's own IComponentHandler2 and the rest
    }
    uint32 PLUGIN_API addRef() override { return addReference(); }
    uint32 PLUGIN_API release() override { return releaseReference(); }

    tresult PLUGIN_API beginEdit (Vst::ParamID id) override { return host.beginEdit (id); }
    tresult PLUGIN_API performEdit (Vst::ParamID id, Vst::ParamValue value) override { return host.performEdit (id, value); }
    tresult PLUGIN_API endEdit (Vst::ParamID id) override { return host.endEdit (id); }

    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        if (restoring.load() && (flags & Vst::kParamValuesChanged) != 0)
        {
            heldBack = true;
            flags &= ~Vst::kParamValuesChanged;
            if (flags == 0)
                return kResultOk;
        }
        return host.restartComponent (flags);
    }

    // Around the controller's setComponentState: a request to re-read the parameters made in it
    // is sent once the message loop runs again, unless the controller has let the host go by then.
    void beginRestore() { restoring = true; }
    void endRestore()
    {
        restoring = false;
        if (! heldBack.exchange (false))
            return;

        addRef();
        const bool posted = juce::MessageManager::callAsync ([this] {
            if (! retired.load())
                host.restartComponent (Vst::kParamValuesChanged);
            release();
        });
        if (! posted)
            release();
    }

    // The controller was terminated or given another handler: nothing more reaches the host.
    void retire() { retired = true; }

private:
    friend struct Counted<HeldBackHandler>;
    ~HeldBackHandler() { host.release(); }

    Vst::IComponentHandler& host;
    std::atomic<bool> restoring { false }, heldBack { false }, retired { false };
};

// JUCE's edit controller as the host sees it.
class GuardedController final : public Vst::IEditController, private Counted<GuardedController>
{
public:
    explicit GuardedController (Vst::IEditController& juceController) : inner (juceController) {}

    tresult PLUGIN_API queryInterface (const TUID asked, void** obj) override
    {
        if (is<FUnknown> (asked) || is<IPluginBase> (asked) || is<Vst::IEditController> (asked))
        {
            addRef();
            *obj = static_cast<Vst::IEditController*> (this);
            return kResultOk;
        }
        return inner.queryInterface (asked, obj); // JUCE's connection point, MIDI mapping, units, ...
    }
    uint32 PLUGIN_API addRef() override { return addReference(); }
    uint32 PLUGIN_API release() override { return releaseReference(); }

    tresult PLUGIN_API initialize (FUnknown* context) override { return inner.initialize (context); }
    tresult PLUGIN_API terminate() override
    {
        useHandler (nullptr);
        return inner.terminate();
    }

    tresult PLUGIN_API setComponentState (IBStream* state) override
    {
        auto* const restoringWith = handler;
        if (restoringWith != nullptr)
        {
            restoringWith->addRef();
            restoringWith->beginRestore();
        }
        const auto result = inner.setComponentState (state);
        if (restoringWith != nullptr)
        {
            restoringWith->endRestore();
            restoringWith->release();
        }
        return result;
    }

    tresult PLUGIN_API setComponentHandler (Vst::IComponentHandler* hostHandler) override
    {
        return useHandler (hostHandler);
    }

    tresult PLUGIN_API setState (IBStream* state) override { return inner.setState (state); }
    tresult PLUGIN_API getState (IBStream* state) override { return inner.getState (state); }
    int32 PLUGIN_API getParameterCount() override { return inner.getParameterCount(); }
    tresult PLUGIN_API getParameterInfo (int32 index, Vst::ParameterInfo& info) override { return inner.getParameterInfo (index, info); }
    tresult PLUGIN_API getParamStringByValue (Vst::ParamID id, Vst::ParamValue value, Vst::String128 text) override
    {
        return inner.getParamStringByValue (id, value, text);
    }
    tresult PLUGIN_API getParamValueByString (Vst::ParamID id, Vst::TChar* text, Vst::ParamValue& value) override
    {
        return inner.getParamValueByString (id, text, value);
    }
    Vst::ParamValue PLUGIN_API normalizedParamToPlain (Vst::ParamID id, Vst::ParamValue value) override
    {
        return inner.normalizedParamToPlain (id, value);
    }
    Vst::ParamValue PLUGIN_API plainParamToNormalized (Vst::ParamID id, Vst::ParamValue value) override
    {
        return inner.plainParamToNormalized (id, value);
    }
    Vst::ParamValue PLUGIN_API getParamNormalized (Vst::ParamID id) override { return inner.getParamNormalized (id); }
    tresult PLUGIN_API setParamNormalized (Vst::ParamID id, Vst::ParamValue value) override { return inner.setParamNormalized (id, value); }
    IPlugView* PLUGIN_API createView (FIDString name) override { return inner.createView (name); }

private:
    friend struct Counted<GuardedController>;
    ~GuardedController()
    {
        useHandler (nullptr);
        inner.release();
    }

    tresult useHandler (Vst::IComponentHandler* hostHandler)
    {
        if (handler != nullptr)
        {
            handler->retire();
            handler->release();
            handler = nullptr;
        }
        if (hostHandler != nullptr)
            handler = new HeldBackHandler (*hostHandler);
        return inner.setComponentHandler (handler); // JUCE keeps its own reference
    }

    Vst::IEditController& inner; // one reference, ours
    HeldBackHandler* handler = nullptr;
};

// JUCE's audio component as the host sees it.
class GuardedComponent final : public Vst::IComponent, public Vst::IAudioProcessor, private Counted<GuardedComponent>
{
public:
    GuardedComponent (Vst::IComponent& juceComponent, Vst::IAudioProcessor& juceProcessor)
        : inner (juceComponent), processor (juceProcessor)
    {
    }

    tresult PLUGIN_API queryInterface (const TUID asked, void** obj) override
    {
        if (is<FUnknown> (asked) || is<IPluginBase> (asked) || is<Vst::IComponent> (asked))
        {
            addRef();
            *obj = static_cast<Vst::IComponent*> (this);
            return kResultOk;
        }
        if (is<Vst::IAudioProcessor> (asked))
        {
            addRef();
            *obj = static_cast<Vst::IAudioProcessor*> (this);
            return kResultOk;
        }
        return inner.queryInterface (asked, obj); // JUCE's connection point and the rest
    }
    uint32 PLUGIN_API addRef() override { return addReference(); }
    uint32 PLUGIN_API release() override { return releaseReference(); }

    tresult PLUGIN_API initialize (FUnknown* context) override { return inner.initialize (context); }
    tresult PLUGIN_API terminate() override { return inner.terminate(); }
    tresult PLUGIN_API getControllerClassId (TUID classId) override { return inner.getControllerClassId (classId); }
    tresult PLUGIN_API setIoMode (Vst::IoMode mode) override { return inner.setIoMode (mode); }
    int32 PLUGIN_API getBusCount (Vst::MediaType type, Vst::BusDirection dir) override { return inner.getBusCount (type, dir); }
    tresult PLUGIN_API getBusInfo (Vst::MediaType type, Vst::BusDirection dir, int32 index, Vst::BusInfo& bus) override
    {
        return inner.getBusInfo (type, dir, index, bus);
    }
    tresult PLUGIN_API getRoutingInfo (Vst::RoutingInfo& in, Vst::RoutingInfo& out) override { return inner.getRoutingInfo (in, out); }
    tresult PLUGIN_API activateBus (Vst::MediaType type, Vst::BusDirection dir, int32 index, TBool state) override
    {
        return inner.activateBus (type, dir, index, state);
    }
    tresult PLUGIN_API setActive (TBool state) override
    {
        if (state)
            learnArrangements();
        return inner.setActive (state);
    }
    tresult PLUGIN_API setState (IBStream* state) override { return inner.setState (state); }
    tresult PLUGIN_API getState (IBStream* state) override { return inner.getState (state); }

    tresult PLUGIN_API setBusArrangements (Vst::SpeakerArrangement* inputs, int32 numIns, Vst::SpeakerArrangement* outputs,
                                           int32 numOuts) override
    {
        const auto result = processor.setBusArrangements (inputs, numIns, outputs, numOuts);
        learnArrangements();
        return result;
    }
    tresult PLUGIN_API getBusArrangement (Vst::BusDirection dir, int32 index, Vst::SpeakerArrangement& arr) override
    {
        return processor.getBusArrangement (dir, index, arr);
    }
    tresult PLUGIN_API canProcessSampleSize (int32 size) override { return processor.canProcessSampleSize (size); }
    uint32 PLUGIN_API getLatencySamples() override { return processor.getLatencySamples(); }
    tresult PLUGIN_API setupProcessing (Vst::ProcessSetup& setup) override { return processor.setupProcessing (setup); }
    tresult PLUGIN_API setProcessing (TBool state) override { return processor.setProcessing (state); }
    uint32 PLUGIN_API getTailSamples() override { return processor.getTailSamples(); }

    // Audio thread: the host's buses, each cut to the channels agreed (a few structures on the stack).
    tresult PLUGIN_API process (Vst::ProcessData& data) override
    {
        if (! handsOverMore (data.inputs, data.numInputs, agreedIns) && ! handsOverMore (data.outputs, data.numOutputs, agreedOuts))
            return processor.process (data);

        std::array<Vst::AudioBusBuffers, kMaxBuses> ins {}, outs {};
        auto cut = data;
        cut.inputs = cutToAgreed (data.inputs, data.numInputs, agreedIns, ins);
        cut.outputs = cutToAgreed (data.outputs, data.numOutputs, agreedOuts, outs);
        const auto result = processor.process (cut);
        for (int32 i = 0; i < std::min (data.numOutputs, kMaxBuses); ++i)
            data.outputs[i].silenceFlags = outs[(size_t) i].silenceFlags;
        return result;
    }

private:
    friend struct Counted<GuardedComponent>;
    ~GuardedComponent()
    {
        processor.release();
        inner.release();
    }

    static constexpr int32 kMaxBuses = 4;
    using Agreed = std::array<int32, kMaxBuses>; // channels per bus; 0 when unknown

    // Message thread, never while processing: what the plug-in agreed to, as it says now.
    void learnArrangements()
    {
        const auto learn = [this] (Vst::BusDirection dir, Agreed& agreed) {
            agreed.fill (0);
            const auto buses = std::min (inner.getBusCount (Vst::kAudio, dir), kMaxBuses);
            for (int32 i = 0; i < buses; ++i)
            {
                Vst::SpeakerArrangement arrangement = 0;
                if (processor.getBusArrangement (dir, i, arrangement) == kResultOk)
                    agreed[(size_t) i] = Vst::SpeakerArr::getChannelCount (arrangement);
            }
        };
        learn (Vst::kInput, agreedIns);
        learn (Vst::kOutput, agreedOuts);
    }

    static bool handsOverMore (const Vst::AudioBusBuffers* buses, int32 count, const Agreed& agreed)
    {
        for (int32 i = 0; i < std::min (count, kMaxBuses); ++i)
            if (agreed[(size_t) i] > 0 && buses[i].numChannels > agreed[(size_t) i])
                return true;
        return false;
    }

    static Vst::AudioBusBuffers* cutToAgreed (Vst::AudioBusBuffers* buses, int32 count, const Agreed& agreed,
                                              std::array<Vst::AudioBusBuffers, kMaxBuses>& into)
    {
        if (count > kMaxBuses)
            return buses;
        for (int32 i = 0; i < count; ++i)
        {
            into[(size_t) i] = buses[i];
            if (agreed[(size_t) i] > 0)
                into[(size_t) i].numChannels = std::min (buses[i].numChannels, agreed[(size_t) i]);
        }
        return into.data();
    }

    Vst::IComponent& inner;          // one reference, ours
    Vst::IAudioProcessor& processor; // the same object's processor side, one reference
    Agreed agreedIns {}, agreedOuts {};
};

// JUCE's factory as the host sees it: it makes the same objects, the edit controller guarded.
class GuardedFactory final : public IPluginFactory3, private Counted<GuardedFactory>
{
public:
    explicit GuardedFactory (IPluginFactory& juceFactory) : inner (juceFactory)
    {
        inner.queryInterface (IPluginFactory2::iid, (void**) &inner2);
        inner.queryInterface (IPluginFactory3::iid, (void**) &inner3);

        for (int32 i = 0; i < inner.countClasses(); ++i)
        {
            PClassInfo info {};
            if (inner.getClassInfo (i, &info) != kResultOk)
                continue;
            if (std::strcmp (info.category, kVstComponentControllerClass) == 0)
            {
                std::memcpy (controllerClass, info.cid, sizeof (TUID));
                hasControllerClass = true;
            }
            else if (std::strcmp (info.category, kVstAudioEffectClass) == 0)
            {
                std::memcpy (componentClass, info.cid, sizeof (TUID));
                hasComponentClass = true;
            }
        }
    }

    tresult PLUGIN_API queryInterface (const TUID asked, void** obj) override
    {
        if (is<FUnknown> (asked) || is<IPluginFactory> (asked) || (is<IPluginFactory2> (asked) && inner2 != nullptr)
            || (is<IPluginFactory3> (asked) && inner3 != nullptr))
        {
            addRef();
            *obj = static_cast<IPluginFactory3*> (this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return addReference(); }
    uint32 PLUGIN_API release() override { return releaseReference(); }

    tresult PLUGIN_API getFactoryInfo (PFactoryInfo* info) override { return inner.getFactoryInfo (info); }
    int32 PLUGIN_API countClasses() override { return inner.countClasses(); }
    tresult PLUGIN_API getClassInfo (int32 index, PClassInfo* info) override { return inner.getClassInfo (index, info); }
    tresult PLUGIN_API getClassInfo2 (int32 index, PClassInfo2* info) override
    {
        return inner2 != nullptr ? inner2->getClassInfo2 (index, info) : kNotImplemented;
    }
    tresult PLUGIN_API getClassInfoUnicode (int32 index, PClassInfoW* info) override
    {
        return inner3 != nullptr ? inner3->getClassInfoUnicode (index, info) : kNotImplemented;
    }
    tresult PLUGIN_API setHostContext (FUnknown* context) override
    {
        return inner3 != nullptr ? inner3->setHostContext (context) : kNotImplemented;
    }

    tresult PLUGIN_API createInstance (FIDString cid, FIDString asked, void** obj) override
    {
        if (hasControllerClass && FUnknownPrivate::iidEqual (cid, controllerClass))
            return guarded<Vst::IEditController> (cid, asked, obj, [] (Vst::IEditController& made) -> FUnknown* {
                return static_cast<Vst::IEditController*> (new GuardedController (made));
            });

        if (hasComponentClass && FUnknownPrivate::iidEqual (cid, componentClass))
            return guarded<Vst::IComponent> (cid, asked, obj, [] (Vst::IComponent& made) -> FUnknown* {
                void* processor = nullptr;
                if (made.queryInterface (Vst::IAudioProcessor::iid, &processor) != kResultOk || processor == nullptr)
                    return nullptr;
                return static_cast<Vst::IComponent*> (new GuardedComponent (made, *static_cast<Vst::IAudioProcessor*> (processor)));
            });

        return inner.createInstance (cid, asked, obj);
    }

private:
    friend struct Counted<GuardedFactory>;

    // JUCE's object of the class, asked for as Interface, behind the guard `wrap` makes of it
    // (which takes over that reference; null when it cannot).
    template <typename Interface, typename Wrap>
    tresult guarded (FIDString cid, FIDString asked, void** obj, Wrap&& wrap)
    {
        *obj = nullptr;
        void* made = nullptr;
        const auto result = inner.createInstance (cid, Interface::iid, &made);
        if (result != kResultOk || made == nullptr)
            return result == kResultOk ? kResultFalse : result;

        auto* guard = wrap (*static_cast<Interface*> (made));
        if (guard == nullptr)
        {
            static_cast<Interface*> (made)->release();
            return kResultFalse;
        }
        const auto answer = guard->queryInterface (asked, obj);
        guard->release();
        return answer;
    }

    ~GuardedFactory()
    {
        if (inner3 != nullptr)
            inner3->release();
        if (inner2 != nullptr)
            inner2->release();
        inner.release();
    }

    IPluginFactory& inner; // one reference, ours
    IPluginFactory2* inner2 = nullptr;
    IPluginFactory3* inner3 = nullptr;
    TUID controllerClass {}, componentClass {};
    bool hasControllerClass = false, hasComponentClass = false;
};
} // namespace

extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    auto* juceFactory = juceGetPluginFactory();
    return juceFactory != nullptr ? new GuardedFactory (*juceFactory) : nullptr;
}
