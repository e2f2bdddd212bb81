# bash completion for kvx
_kvx() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
        --bench|--csv|-o|--output) COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --lang) COMPREPLY=($(compgen -W "DE EN CZ" -- "$cur")); return ;;
        curve|pressure|moisture|ids) COMPREPLY=($(compgen -W "read write" -- "$cur")); return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--port --bench --lang --json --quiet --help --version -o --csv --every --count --set --reset-corrections --curve --channel --min --max --delay --on --off --force" -- "$cur"))
        return
    fi
    local w
    for w in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        case $w in scan|info|values|clock|curve|pressure|moisture|ids|alarm|history|backup|restore) COMPREPLY=($(compgen -f -- "$cur")); return ;; esac
    done
    COMPREPLY=($(compgen -W "scan info values clock curve pressure moisture ids alarm history backup restore" -- "$cur"))
}
complete -F _kvx kvx
