# fish completion for mivotextgen: the options of `mivotextgen --help`, and the files it opens
# (projects, and templates, include, boiler-plate, setup and plate files for the editor). The
# same rules as the bash completion: -comp after the one file, the run's options after -comp,
# each option once (--answer as often as there are prompts), nothing but files after "--".

function __mivotextgen_offer
    set -l words (commandline -opc)
    set -l current (commandline -ct)
    set -l files 0
    set -l unattended 0
    set -l ended 0
    set -l used
    set -l skip 0
    for word in $words[2..-1]
        if test $skip -eq 1
            set skip 0
        else if test $ended -eq 1
            set files (math $files + 1)
        else
            switch (string lower -- $word)
                case --
                    set ended 1
                case -comp
                    set unattended 1
                case --answer
                    set skip 1
                case '-*'
                    set -a used (string split -m1 -- = $word)[1]
                case '*'
                    set files (math $files + 1)
            end
        end
    end
    # The value after --answer, and a port after --serve=: nothing to offer.
    test $skip -eq 1; and return
    if test $ended -eq 0
        string match -q -- '--serve=*' $current; and return
        if string match -q -- '-*' $current
            set -l known
            if test $files -eq 1 -a $unattended -eq 0
                set -a known '-comp'\t'run the project unattended, save it and exit'
            end
            if test $unattended -eq 1
                set -a known \
                    '--dry-run'\t'do the whole run and print its log, but write nothing' \
                    '--quiet'\t'print only warnings, errors and the closing summary' \
                    '--trust'\t'let the project start programs and open files' \
                    '--strict'\t'end with exit status 4 when the run logged an error' \
                    '--no-input'\t'never open a dialog for a prompt' \
                    '--clean'\t'remove the stale outputs of the previous run' \
                    '--watch'\t'run again on every change until stopped' \
                    '--serve'\t'serve the destination folder over HTTP (--serve=PORT)'
            end
            set -a known \
                '--answer'\t'answer a prompt (QUESTION=VALUE)' \
                '--help'\t'show the help and exit' \
                '--version'\t'show the version and exit'
            for option in $known
                set -l name (string split -m1 -- \t $option)[1]
                if test "$name" = --answer; or not contains -- $name $used
                    printf '%s\n' $option
                end
            end
            return
        end
    end
    if test $files -eq 0
        # Folders to walk into, and the file types in any letter case.
        for path in $current*
            if test -d $path
                printf '%s/\n' $path
            else if string match -qri -- '\.(mgproj|mgtemplate|mginc|mgboiler|mgcfg|mgplate)$' $path
                printf '%s\n' $path
            end
        end
    else if test $unattended -eq 0 -a $ended -eq 0
        printf '%s\t%s\n' -comp 'run the project unattended, save it and exit'
    end
end

complete -c mivotextgen -f -a '(__mivotextgen_offer)'
