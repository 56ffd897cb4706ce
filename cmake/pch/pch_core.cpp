// Owner of the precompiled Qt Core and standard headers (WzSubsystem.cmake).
