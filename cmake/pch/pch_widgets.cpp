// Owner of the precompiled Qt Widgets, Core and standard headers
// (WzSubsystem.cmake).
