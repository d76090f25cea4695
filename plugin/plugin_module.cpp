// The plug-in module itself. Its code lives in the subsystem libraries it
// links; a library's object file joins the module only when something in the
// module refers to it, so the module's entry (DllMain and the five exports)
// belongs in this module's own sources, where it always stays.
