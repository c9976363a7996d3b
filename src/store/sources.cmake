target_sources(ledgewin_core PRIVATE
    store/ItemLauncher.cpp
    store/ItemLauncher.h
    store/NaturalOrderModel.cpp
    store/NaturalOrderModel.h
    store/ShellListView.cpp
    store/ShellListView.h
    store/StoreFolder.cpp
    store/StoreFolder.h
    store/ViewStyle.cpp
    store/ViewStyle.h
)
