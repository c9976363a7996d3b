# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The store folder's listing: its entries, their natural order, the model the view shows.
target_sources(ledgewin_core PRIVATE
    listing/FolderLister.cpp
    listing/FolderLister.h
    listing/NameCollation.cpp
    listing/NameCollation.h
    listing/NameEdit.cpp
    listing/NameEdit.h
    listing/NaturalOrderModel.cpp
    listing/NaturalOrderModel.h
    listing/SortKeyMaker.cpp
    listing/SortKeyMaker.h
    listing/StoreFolderModel.cpp
    listing/StoreFolderModel.h
)
