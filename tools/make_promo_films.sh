#!/usr/bin/env bash
# Writes the square videos of the sandbox's promoted games, assets/sandbox/files/cross_promo/GAME/square.frames, as
# the sandbox's cross-promotion server draws them at "/cp/films/GAME" (src/sandbox/servers/promo_film.cpp). Build the
# release programs first (./dev build), then run it from the project's root.
set -euo pipefail

folder=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$folder"' EXIT
build/release/sparkwheel-sandbox --data-dir "$folder" --port 0 >"$folder/log" 2>&1 &
server=$!
for _ in $(seq 500); do
    grep -q '^Listening on ' "$folder/log" && break
    sleep 0.02
done
url=$(sed -n 's/^Listening on //p' "$folder/log")
[[ -n $url ]] || { cat "$folder/log" >&2; exit 1; }

for game in orbit-orchard lantern-lane tiny-tram; do
    target=assets/sandbox/files/cross_promo/$game/square.frames
    curl --fail --silent --show-error --output "$target" "$url/cp/films/$game"
    echo "$target: $(stat -c %s "$target") bytes"
done
