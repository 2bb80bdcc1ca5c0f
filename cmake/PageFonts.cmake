# The browser page's fonts: the desktop's own (engine/render/FontLibrary.h), cut down by
# web/subset-fonts.py to what the game can show; the C++ string literals under
# ANVIL_TEXT_FOLDERS are the game's texts, each of whose characters the cut fonts must still have.
set(ANVIL_FONTS_DIR /usr/share/fonts/truetype/nanum)
set(ANVIL_PAGE_FONTS ${ANVIL_FONTS_DIR}/NanumSquareRoundR.ttf ${ANVIL_FONTS_DIR}/NanumSquareRoundB.ttf
                     ${ANVIL_FONTS_DIR}/NanumGothicBold.ttf)
set(ANVIL_TEXT_FOLDERS ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/apps
                       ${CMAKE_SOURCE_DIR}/engine)
# The command that writes the cut fonts into a folder: ${ANVIL_SUBSET_FONTS} FOLDER.
set(ANVIL_SUBSET_FONTS ${CMAKE_SOURCE_DIR}/web/subset-fonts.py --fonts ${ANVIL_PAGE_FONTS}
                       --texts ${ANVIL_TEXT_FOLDERS} --out)
