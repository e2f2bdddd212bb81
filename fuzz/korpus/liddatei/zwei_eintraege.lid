KVXKonfig
Freitag
09:30
Logger LID Strings File
 2 
 8 
001: Halle
"002: a,b"
