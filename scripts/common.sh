# What ./play, ./check and .ci/run share. Sets `root` to the checkout.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# install_packages play|check
install_packages() {
    local package missing=() as_root=()
    while read -r package; do
        case $package in
            "" | "#"*) ;;
            "[check]") [[ $1 == check ]] || break ;;
            *) [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package") ;;
        esac
    done <"$root/scripts/packages.txt"
    ((${#missing[@]} > 0)) || return 0

    if ! command -v apt-get >/dev/null; then
        echo "No apt-get here: assuming that the counterparts of scripts/packages.txt are installed." >&2
        return 0
    fi
    echo "Installing: ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [[ -f $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build "$root/build/$preset" --parallel "$(nproc)" ${1:+--target "$@"} >&2
}
