/* A VST3 module that hands the host JUCE's own plug-in factory in place of Gravelo's guarded one.
 *
 * Gravelo's VST3 entry point (Source/plugin/Vst3RecallGuard.cpp) wraps JUCE's edit controller so
 * that restoring a preset does not call the host back inside setComponentState, which deadlocks
 * Ardour 7.3. The build still exports JUCE's unwrapped factory as juceGetPluginFactory; this shim
 * loads the real module from its own folder and returns that factory, so the preset check can
 * show the deadlock the guard prevents, and that the check reports it instead of hanging.
 *
 * Built by ardour-host-check.sh --unguarded:
 *   cc -shared -fPIC -fvisibility=hidden -DREAL_MODULE='"Gravelo.so"' -o Shim.so unguarded_vst3.c -ldl
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <libgen.h>
#include <limits.h>
#include <stdbool.h>
#include <stdio.h>

#define EXPORT __attribute__ ((visibility ("default")))

static void* real_module;

/* NAME from the real module, which lies next to this one. */
static void* real_symbol (const char* name)
{
    if (real_module == NULL) {
        Dl_info self;
        char dir[PATH_MAX], path[PATH_MAX];
        if (dladdr ((void*) &real_symbol, &self) == 0)
            return NULL;
        snprintf (dir, sizeof dir, "%s", self.dli_fname);
        snprintf (path, sizeof path, "%s/%s", dirname (dir), REAL_MODULE);
        real_module = dlopen (path, RTLD_NOW | RTLD_LOCAL);
        if (real_module == NULL) {
            fprintf (stderr, "unguarded_vst3: %s\n", dlerror ());
            return NULL;
        }
    }
    void* symbol = dlsym (real_module, name);
    if (symbol == NULL)
        fprintf (stderr, "unguarded_vst3: %s exports no %s\n", REAL_MODULE, name);
    return symbol;
}

EXPORT bool ModuleEntry (void* handle)
{
    (void) handle; /* the real module gets its own handle */
    bool (*entry) (void*) = (bool (*) (void*)) real_symbol ("ModuleEntry");
    return entry != NULL && entry (real_module);
}

EXPORT bool ModuleExit (void)
{
    bool (*leave) (void) = (bool (*) (void)) real_symbol ("ModuleExit");
    return leave != NULL && leave ();
}

EXPORT void* GetPluginFactory (void)
{
    void* (*factory) (void) = (void* (*) (void)) real_symbol ("juceGetPluginFactory");
    return factory != NULL ? factory () : NULL;
}
