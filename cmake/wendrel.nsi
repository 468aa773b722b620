; The Windows installer of Wendrel. scripts/build-windows.sh runs makensis on it with
;   VERSION  the program version, e.g. 1.07
;   STAGE    the folder holding the programs, DLLs, fonts, guides and licences
;   OUTFILE  the installer to write
; It installs the folder into Program Files, adds a Start-menu folder (the program, both
; guides, the uninstaller) and an entry in the list of installed programs. Silent with /S.

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include x64.nsh

!define APP "Wendrel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
InstallDirRegKey HKLM "Software\${APP}" "InstallDir"
RequestExecutionLevel admin
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "${APP}"
VIAddVersionKey /LANG=1033 "FileDescription" "${APP} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "The Wendrel developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Freeware. (C) The Wendrel developers"

!define MUI_ICON "${STAGE}\wendrel.ico"
!define MUI_UNICON "${STAGE}\wendrel.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\wendrel.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"

LangString GuideEn ${LANG_RUSSIAN} "Руководство пользователя (English)"
LangString GuideEn ${LANG_ENGLISH} "User guide (English)"
LangString GuideRu ${LANG_RUSSIAN} "Руководство пользователя"
LangString GuideRu ${LANG_ENGLISH} "User guide (Russian)"
LangString Uninstall ${LANG_RUSSIAN} "Удалить Wendrel"
LangString Uninstall ${LANG_ENGLISH} "Uninstall Wendrel"

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Wendrel"
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    CreateDirectory "$SMPROGRAMS\${APP}"
    CreateShortcut "$SMPROGRAMS\${APP}\${APP}.lnk" "$INSTDIR\wendrel.exe" "" "$INSTDIR\wendrel.exe" 0
    CreateShortcut "$SMPROGRAMS\${APP}\$(GuideEn).lnk" "$INSTDIR\doc\USER-GUIDE.md"
    CreateShortcut "$SMPROGRAMS\${APP}\$(GuideRu).lnk" "$INSTDIR\doc\USER-GUIDE.ru.md"
    CreateShortcut "$SMPROGRAMS\${APP}\$(Uninstall).lnk" "$INSTDIR\Uninstall.exe"

    WriteRegStr HKLM "Software\${APP}" "InstallDir" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Wendrel developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\wendrel.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    RMDir /r "$SMPROGRAMS\${APP}"
    ; Only what the installer put there, so nothing the user saved in the folder is lost.
    Delete "$INSTDIR\*.exe"
    Delete "$INSTDIR\*.dll"
    Delete "$INSTDIR\wendrel.ico"
    RMDir /r "$INSTDIR\platforms"
    RMDir /r "$INSTDIR\fonts"
    RMDir /r "$INSTDIR\doc"
    RMDir /r "$INSTDIR\licenses"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "Software\${APP}"
SectionEnd
