# Checks shared by check-install.sh and check-package.sh: what an installed tree under $1
# (holding usr/) gives the desktop for the application id $2.

# The sizes the icon theme holds a drawn icon for, besides the scalable one.
icon_sizes=(16 32 48 64 128 256)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The width and height stored in a PNG file's header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ printf "%dx%d\n", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

check_desktop_files() {
    local root=$1 id=$2
    local tool
    for tool in desktop-file-validate appstreamcli man od awk; do
        command -v "$tool" >/dev/null || fail "$tool is missing; scripts/install-deps.sh installs it"
    done
    local share=$root/usr/share
    local desktop=$share/applications/$id.desktop
    local metainfo=$share/metainfo/$id.metainfo.xml

    for program in wendrel wendrel-calc; do
        [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is missing or not executable"
    done
    [ -f "$desktop" ] || fail "no desktop entry $desktop"
    [ -f "$metainfo" ] || fail "no metainfo $metainfo"

    # Hints count as failures too: the entry is meant to be spotless.
    local verdict
    verdict=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $verdict"
    [ -z "$verdict" ] || fail "desktop-file-validate: $verdict"
    appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects $metainfo"

    # The entry starts the installed program by name and shows the themed icon, in English
    # and in Russian.
    grep -qx 'Exec=wendrel' "$desktop" || fail "Exec is not the installed program"
    grep -qx "Icon=$id" "$desktop" || fail "Icon is not $id"
    grep -qx 'Name=Wendrel' "$desktop" || fail "Name is not Wendrel"
    for key in 'Name\[ru\]' 'Comment' 'Comment\[ru\]'; do
        grep -qE "^$key=.+" "$desktop" || fail "no $key in the desktop entry"
    done
    grep -qx 'Categories=Education;Electronics;Engineering;' "$desktop" || fail "wrong Categories"
    # On X11 a task bar matches the window to the entry by the window's class, which is the
    # application name.
    grep -qx 'StartupWMClass=Wendrel' "$desktop" || fail "StartupWMClass is not the window class"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
    grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo has no screenshot"

    # One icon per size the theme looks in, each drawn at that size, and the scalable one.
    for size in "${icon_sizes[@]}"; do
        local png=$share/icons/hicolor/${size}x${size}/apps/$id.png
        [ -f "$png" ] || fail "no ${size}x${size} icon"
        [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png")"
    done
    local svg=$share/icons/hicolor/scalable/apps/$id.svg
    [ -f "$svg" ] || fail "no scalable icon"
    grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$svg" || fail "$svg is not an SVG document"

    # A manual page for each program in English and in Russian, which man reads without a
    # warning. `man -L ru` finds the Russian one by name, and it is the Russian text.
    local program dir
    for program in wendrel wendrel-calc; do
        for dir in man1 ru/man1; do
            local page=$share/man/$dir/$program.1.gz
            [ -f "$page" ] || fail "no manual page $dir/$program.1.gz"
            local warnings
            warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
            [ -z "$warnings" ] || fail "man warns about $page: $warnings"
        done
        local russian
        russian=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPATH=$share/man man -L ru "$program" 2>&1) ||
            fail "man -L ru $program: $russian"
        grep -q '^ИМЯ$' <<<"$russian" || fail "man -L ru $program does not show the Russian page"
    done

    # The user guide in both languages, every picture and page it links to installed beside it.
    local doc=$share/doc/wendrel
    for guide in "$doc/USER-GUIDE.md" "$doc/USER-GUIDE.ru.md"; do
        [ -f "$guide" ] || fail "no $guide"
        local target
        while read -r target; do
            target=${target%%#*}
            [ -z "$target" ] || [ -e "$doc/$target" ] || fail "$guide links to missing $target"
        done < <(grep -oE '\]\([^)]+\)' "$guide" | sed -E 's/^\]\(//; s/\)$//' | grep -v '^[a-z]*:')
    done
}
