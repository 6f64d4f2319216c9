# Run after JUCE has written the LV2 bundle's turtle files: files the plug-in with the amplifiers
# (JUCE declares every effect as a bare lv2:Plugin, which hosts list under "plugin" only).
# cmake -DBUNDLE=<folder of the .lv2 bundle> -P Lv2PluginClass.cmake
foreach(name manifest.ttl dsp.ttl)
    set(file "${BUNDLE}/${name}")
    file(READ "${file}" text)
    string(REPLACE "\ta lv2:Plugin ;" "\ta lv2:AmplifierPlugin , lv2:Plugin ;" text "${text}")
    file(WRITE "${file}" "${text}")
endforeach()
