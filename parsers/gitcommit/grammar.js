// Git commit messages as an editor sees them: the subject line (with an
// optional "fixup!"/"amend!" marker and conventional-commit prefix), the
// body with its trailers and comments, the commented status block that git
// appends in any of its interface languages, and the diff below the
// scissors line.
//
// The grammar has no extras: every line end and blank is a token of some
// rule. Which token wins where several match is settled by longest match
// and the lexical precedences below.

const PREC = {
  breaking_change: 1,
  title: -1,
  comment_text: -1,
  change_text: -1,
  rest_of_line: -2,
};

const BRANCH_FIRST = 'branch';
const COUNT_FIRST = 'count';

// Shared patterns; a pattern written twice is one token.
const LINE_END = /\r?\n/;
const BLANKS = /[ \x0B\x0C]+/;
const FIRST_CHAR = /[^#]/;
const REST_OF_LINE_OR_EMPTY = /[^\r\n]*/;
const REST_OF_LINE = /[^\r\n]+/;
const TRAILER_VALUE = /[^\r\n]+(\r?\n [^\r\n]+)*/;
const CHANGE_TEXT = token(prec(PREC.change_text, /[^\r\n]+/));
const BRANCH_NAME = /[^\t-\r "'\u00BB\u201C\u201D]+/;

const ON_BRANCH = [
  "Ar bhrainse ",
  "Auf Branch ",
  "Em ramo ",
  "En la branca ",
  "En la rama ",
  "Na gałęzi ",
  "No ramo ",
  "On branch ",
  "Pada cabang ",
  "På grenen ",
  "Sul branch ",
  "Sur la branche ",
  "Trên nhánh ",
  "Üzerinde bulunulan dal: ",
  "Στον κλάδο ",
  "На ветке ",
  "На гілці ",
  "На клон ",
  "Текущая ветка: ",
  "位于分支 ",
  "位於分支 ",
  "현재 브랜치 ",
];

const SEPARATORS = [
  "# Ange incheckningsmeddelandet för dina ändringar. Rader som inleds",
  "# Bitte geben Sie eine Commit-Beschreibung für Ihre Änderungen ein. Zeilen, die",
  "# Bitte geben Sie eine Commit-Beschreibung für Ihre Änderungen ein. Zeilen,",
  "# Cuir isteach an teachtaireacht tiomanta le haghaidh d'athruithe. Línte ag tosú",
  "# Hãy nhập vào các thông tin để giải thích các thay đổi của bạn. Những dòng được",
  "# Hãy nhập vào các thông tin để giải thích các thay đổi của bạn. Những",
  "# Immetti il messaggio di commit per le modifiche. Le righe che iniziano",
  "# Introduza a mensagem de commit das suas alterações.",
  "# Introduzia a mensagem de commit das suas alterações.",
  "# Introduïu el missatge de comissió dels vostres canvis.",
  "# Introduïu el missatge de comissió pels vostres canvis. Es mantindran",
  "# Introduïu el missatge de comissió per als vostres canvis. ",
  "# Introduïu el missatge de comissió per als vostres canvis.",
  "# Lütfen değişiklikleriniz için bir işleme iletisi girin. '#' ile başlayan",
  "# Mohon masukkan pesan komit untuk perubahan Anda. Baris yang diawali",
  "# Please enter the commit message for your changes. Lines starting",
  "# Podaj komunikat zapisu swoich zmian. Wiersze zaczynające się",
  "# Por favor ingresa el mensaje del commit para tus cambios. Las",
  "# Por favor, introduz a mensagem de memória das tuas alterações.",
  "# Veuillez saisir le message de validation pour vos modifications. Les lignes commençant",
  "# Veuillez saisir le message de validation pour vos modifications. Les lignes",
  "# Παρακαλώ εισάγετε το μήνυμα υποβολής για τις αλλαγές σας. Οι γραμμές που αρχίζουν",
  "# Будь ласка, введіть допис до коміту для ваших змін. Рядки, що починаються з",
  "# Въведете съобщението за подаване на проме\u0300ните.  Редовете, които започват",
  "# Въведете съобщението за подаване на проме\u0300ните.  Редовете, които",
  "# Въведете съобщението за подаване на промените.  Редовете, които започват",
  "# Пожалуйста, введите сообщение коммита для ваших изменений. Строки,",
  "# 請為您的變更輸入提交說明。以 '#' 開始的行將被保留，如果您原意",
  "# 請為您的變更輸入提交說明。以 '#' 開始的行將被忽略，而一個空的提交",
  "# 請輸入描述您變更的提交訊息。",
  "# 請輸入描述您變更的提交訊息。會保留開頭是",
  "# 請輸入描述您變更的提交訊息。會保留開頭是「#」",
  "# 請輸入描述您變更的提交訊息。開頭是「#」",
  "# 請輸入描述您變更的提交訊息。開頭是「#」的列",
  "# 请为您的变更输入提交说明。以 '#' 开始的行将被保留，如果您原意",
  "# 请为您的变更输入提交说明。以 '#' 开始的行将被保留，如果您愿意",
  "# 请为您的变更输入提交说明。以 '#' 开始的行将被忽略。",
  "# 请为您的变更输入提交说明。以 '#' 开始的行将被忽略，而一个空的提交",
  "# 변경 사항에 대한 커밋 메시지를 입력하십시오. '#' 문자로 시작하는",
];

const NEW_FILE = [
  "berkas baru:",
  "comhad nua:",
  "fitxer nou:",
  "neue Datei:",
  "new file:",
  "nouveau fichier\u00A0:",
  "novo ficheiro:",
  "nowy plik:",
  "nuevo archivo:",
  "nuevos archivos:",
  "nuovo file:",
  "ny fil:",
  "tập tin mới:",
  "yeni dosya:",
  "νέο αρχείο:",
  "нов файл:",
  "новий файл:",
  "новый файл:",
  "新文件：",
  "新檔案：",
  "새 파일:",
];

const DELETED = [
  "borrado:",
  "borrados:",
  "borttagen:",
  "deleted:",
  "eliminado:",
  "eliminato:",
  "gelöscht:",
  "scriosta:",
  "silindi:",
  "supprimé\u00A0:",
  "suprimit:",
  "terhapus:",
  "usunięto:",
  "đã xóa:",
  "διαγραφή:",
  "видалено:",
  "изтрит:",
  "удалено:",
  "删除：",
  "刪除：",
  "삭제함:",
];

const MODIFIED = [
  "değiştirildi:",
  "geändert:",
  "modhnaithe:",
  "modificado:",
  "modificados:",
  "modificat:",
  "modificato:",
  "modified:",
  "modifié\u00A0:",
  "terubah:",
  "zmieniono:",
  "ändrad:",
  "đã sửa:",
  "τροποποίηση:",
  "змінено:",
  "изменено:",
  "променен:",
  "修改：",
  "수정함:",
];

const RENAMED = [
  "athainmnithe:",
  "canviat de nom:",
  "namnbytt:",
  "nome mudado:",
  "renamed:",
  "renombrado:",
  "renombrados:",
  "renomeado:",
  "renommé\u00A0:",
  "rinominato:",
  "terganti nama:",
  "umbenannt:",
  "yeniden adlandırıldı:",
  "zmieniono nazwę:",
  "đã đổi tên:",
  "μετονομασία:",
  "переименовано:",
  "перейменовано:",
  "преименуван:",
  "重命名：",
  "重新命名：",
  "이름 바꿈:",
];

const TYPECHANGE = [
  "Typänderung:",
  "cambio de tipo:",
  "cambios de tipo:",
  "canviat de tipus:",
  "cineál cineál:",
  "modif. type\u00A0:",
  "modifica tipo:",
  "tipe perubahan:",
  "tipo alterado:",
  "typbyte:",
  "typechange:",
  "türü değiştirildi:",
  "zmiana typu:",
  "đổi kiểu:",
  "đổi-kiểu:",
  "αλλαγή τύπου:",
  "змінено тип:",
  "изменен тип:",
  "смяна на вида:",
  "类型变更：",
  "類型變更：",
  "종류 바뀜:",
];

const REBASE_COMMANDS = [
  "pick",
  "edit",
  "squash",
  "merge",
  "fixup",
  "drop",
  "reword",
  "exec",
  "label",
  "reset",
  "break",
  "update-ref",
];

const DETACHED_HEAD = [
  "HEAD desacoplada en ",
  "HEAD desanexada em ",
  "HEAD destacada em ",
  "HEAD detached at ",
  "HEAD détachée sur ",
  "HEAD frånkopplad vid ",
  "HEAD losgelöst bei ",
  "HEAD odłączone na ",
  "HEAD scoite ag ",
  "HEAD scollegato su ",
  "HEAD separat a ",
  "HEAD terlepas pada ",
  "HEAD được tách rời tại ",
  "HEAD şurada ayrıldı: ",
  "HEAD від\u02BCєднано на ",
  "HEAD отделён на ",
  "HEAD가 다음 위치에서 분리: ",
  "Αποσυνδεδεμένο HEAD στο ",
  "Отсоединённый указатель HEAD указывает на ",
  "Указателят „HEAD“ не е свързан и е при ",
  "头指针分离于 ",
  "開頭指標分離於 ",
];

const INTERACTIVE_REBASING = [
  "athbhunú idirghníomhach atá ar siúl; ar ",
  "interactive rebase in progress; onto ",
  "interaktiv ombasering pågår; ovanpå ",
  "interaktives Rebase im Gange; auf ",
  "rebasage interactif en cours ; sur ",
  "rebase có tương tác đang được thực hiện; lên trên ",
  "rebase interactivo en progreso; en ",
  "rebase interactivo en progreso; sobre ",
  "rebase interativo em curso; sobre ",
  "rebase interattivo in corso su ",
  "rebase ở chế độ tương tác đang được thực hiện; lên trên ",
  "sedang mendasarkan ulang interaktif; ke ",
  "trwa interaktywne przestawianie na ",
  "«rebase» interactiu en curs; sobre ",
  "şunun üzerine etkileşimli yeniden temellendirme sürmekte: ",
  "εκτελείται διαδραστικό rebase, πάνω στο ",
  "извършвате интерактивно пребазиране върху ",
  "интерактивное перемещение в процессе; над ",
  "триває інтерактивне перебазування на ",
  "інтерактивне перебазовування в процесі; на ",
  "互動式重定基底動作正在進行中；至 ",
  "交互式变基操作正在进行中；至 ",
  "대화형 리베이스 진행 중. 갈 위치는 ",
];

// opening phrase, branch, closing phrase
const UP_TO_DATE = [
  ["Cabang Anda mutakhir dengan '", "'."],
  ["Dalınız '", "' ile güncel."],
  ["Dalınız \"", "\" ile güncel."],
  ["Din gren är à jour med \"", "\"."],
  ["Din gren är à jour med ”", "”."],
  ["Ihr Branch ist auf demselben Stand wie '", "'."],
  ["Il tuo branch è aggiornato rispetto a '", "'."],
  ["La vostra branca està al dia amb «", "»."],
  ["Nhánh của bạn đã cập nhật với '", "'."],
  ["Nhánh của bạn đã cập nhật với “", "”."],
  ["O seu ramo está atualizado com '", "'."],
  ["Teu ramo está atualizado com '", "'."],
  ["Tu rama está actualizada con '", "'."],
  ["Twoja gałąź jest na bieżąco z „", "”."],
  ["Tá do bhrainse cothrom le dáta le '", "'."],
  ["Votre branche est à jour avec '", "'."],
  ["Your branch is up to date with '", "'."],
  ["Ο κλάδος σας είναι ενήμερος με το '", "'."],
  ["Ваша ветка обновлена в соответствии с «", "»."],
  ["Ваша гілка не відрізняється від '", "'."],
  ["Ваша гілка не відрізняється від \"", "\"."],
  ["Клонът е обновен към „", "“."],
  ["Эта ветка соответствует «", "»."],
  ["您的分支与上游分支 '", "' 一致。"],
  ["您的分支與上游分支 '", "' 一致。"],
  ["브랜치가 '", "'에 맞게 업데이트된 상태입니다."],
];

// [order, opening phrase, middle phrase, closing phrase]
const BEHIND = [
  [BRANCH_FIRST, "Cabang Anda di belakan '", "' oleh ", " komit, dan bisa di maju-cepatkan."],
  [BRANCH_FIRST, "Cabang Anda di belakang '", "' oleh ", " komit, dan bisa di maju-cepatkan."],
  [BRANCH_FIRST, "Dalınız '", "' dalından ", " işleme geride ve ileri sarılabilir."],
  [BRANCH_FIRST, "Din gren ligger efter \"", "\" med ", " incheckning, och kan snabbspolas."],
  [BRANCH_FIRST, "Din gren ligger efter \"", "\" med ", " incheckningar, och kan snabbspolas."],
  [BRANCH_FIRST, "Din gren ligger efter ”", "” med ", " incheckning, och kan snabbspolas."],
  [BRANCH_FIRST, "Din gren ligger efter ”", "” med ", " incheckningar, och kan snabbspolas."],
  [COUNT_FIRST, "Ihr Branch ist ", " Commit hinter '", "', und kann vorgespult werden."],
  [COUNT_FIRST, "Ihr Branch ist ", " Commits hinter '", "', und kann vorgespult werden."],
  [BRANCH_FIRST, "Il tuo branch, rispetto a '", "', è indietro di ", " commit e ne posso eseguire il fast forward."],
  [COUNT_FIRST, "La vostra branca està ", " comissions per darrere de «", "», i pot avançar-se ràpidament."],
  [COUNT_FIRST, "La vostra branca està ", " comissió per darrere de «", "», i pot avançar-se ràpidament."],
  [BRANCH_FIRST, "Nhánh của bạn đứng sau '", "' ", " lần chuyển giao, và có thể được chuyển-tiếp-nhanh."],
  [BRANCH_FIRST, "Nhánh của bạn đứng đằng sau “", "” ", " lần chuyển giao, và có thể được chuyển-tiếp-nhanh."],
  [BRANCH_FIRST, "O seu ramo está atrás de '", "' por ", " commit, podendo ser atualizado com avanço rápido."],
  [BRANCH_FIRST, "O seu ramo está atrás de '", "' por ", " commits, podendo ser atualizado com avanço rápido."],
  [BRANCH_FIRST, "Teu ramo está atrás de '", "' por ", " memória, e pode ser avançado."],
  [BRANCH_FIRST, "Teu ramo está atrás de '", "' por ", " memórias, e pode ser avançado."],
  [BRANCH_FIRST, "Tu rama está detrás de '", "' por ", " commit, y puede ser avanzada rápido."],
  [BRANCH_FIRST, "Tu rama está detrás de '", "' por ", " commits, y puede ser avanzada rápido."],
  [BRANCH_FIRST, "Twoja gałąź jest za „", "” o ", " zapis i może zostać przewinięta."],
  [BRANCH_FIRST, "Twoja gałąź jest za „", "” o ", " zapisy i może zostać przewinięta."],
  [BRANCH_FIRST, "Twoja gałąź jest za „", "” o ", " zapisów i może zostać przewinięta."],
  [BRANCH_FIRST, "Tá do bhrainse taobh thiar de '", "' faoi ", " tiomantas, agus is féidir é a luasghéarú ar aghaidh."],
  [BRANCH_FIRST, "Tá do bhrainse taobh thiar de '", "' faoi ", " tiomnuithe, agus is féidir é a luasghéarú ar aghaidh."],
  [BRANCH_FIRST, "Votre branche est en retard sur '", "' de ", " commit, et peut être mise à jour en avance rapide."],
  [BRANCH_FIRST, "Votre branche est en retard sur '", "' de ", " commits, et peut être mise à jour en avance rapide."],
  [BRANCH_FIRST, "Your branch is behind '", "' by ", " commit, and can be fast-forwarded."],
  [BRANCH_FIRST, "Your branch is behind '", "' by ", " commits, and can be fast-forwarded."],
  [BRANCH_FIRST, "Ο κλάδος σας είναι πίσω από το '", "' κατά ", " υποβολές, και μπορεί να κάνει ταχεία προώθηση."],
  [BRANCH_FIRST, "Ο κλάδος σας είναι πίσω από το '", "' κατά ", " υποβολή, και μπορεί να κάνει ταχεία προώθηση."],
  [BRANCH_FIRST, "Ваша ветка отстает от «", "» на ", " коммит и может быть перемотана вперед."],
  [BRANCH_FIRST, "Ваша ветка отстает от «", "» на ", " коммита и может быть перемотана вперед."],
  [BRANCH_FIRST, "Ваша ветка отстает от «", "» на ", " коммитов и может быть перемотана вперед."],
  [BRANCH_FIRST, "Ваша гілка відстає від \"", "\" на ", " коміт, і її можна перемотати вперед."],
  [BRANCH_FIRST, "Ваша гілка відстає від \"", "\" на ", " коміти, і її можна перемотати вперед."],
  [BRANCH_FIRST, "Ваша гілка відстає від гілки '", "' на ", " комітів, і її можна перемотати вперед."],
  [BRANCH_FIRST, "Ваша гілка відстає від гілки \"", "\" на ", " комітів, і її можна перемотати вперед."],
  [BRANCH_FIRST, "Ветка отстает от «", "» на ", " коммит и может быть быстро перемотана."],
  [BRANCH_FIRST, "Ветка отстает от «", "» на ", " коммита и может быть быстро перемотана."],
  [BRANCH_FIRST, "Ветка отстает от «", "» на ", " коммитов и может быть быстро перемотана."],
  [COUNT_FIRST, "Клонът ви е с ", " подаване зад „", "“ и може да бъде превъртян."],
  [COUNT_FIRST, "Клонът ви е с ", " подаване зад „", "“ и може да се превърти."],
  [COUNT_FIRST, "Клонът ви е с ", " подавания зад „", "“ и може да бъде превъртян."],
  [COUNT_FIRST, "Клонът ви е с ", " подавания зад „", "“ и може да се превърти."],
  [BRANCH_FIRST, "您的分支落后 '", "' 共 ", " 个提交，并且可以快进。"],
  [BRANCH_FIRST, "您的分支落後 '", "' 共 ", " 個提交，並且可以快轉。"],
  [BRANCH_FIRST, "브랜치가 '", "'보다 ", "개 커밋 뒤에 있고, 앞으로 돌릴 수 있습니다."],
];

// [order, opening phrase, middle phrase, closing phrase]
const AHEAD = [
  [BRANCH_FIRST, "Cabang Anda mendahului '", "' oleh ", " komit."],
  [BRANCH_FIRST, "Dalınız '", "' dalından ", " işleme ileride."],
  [BRANCH_FIRST, "Dalınız, \"", "\" dalından ", " işleme ileride."],
  [BRANCH_FIRST, "Din gren ligger före \"", "\" med ", " incheckning."],
  [BRANCH_FIRST, "Din gren ligger före \"", "\" med ", " incheckningar."],
  [BRANCH_FIRST, "Din gren ligger före ”", "” med ", " incheckning."],
  [BRANCH_FIRST, "Din gren ligger före ”", "” med ", " incheckningar."],
  [COUNT_FIRST, "Ihr Branch ist ", " Commit vor '", "'."],
  [COUNT_FIRST, "Ihr Branch ist ", " Commits vor '", "'."],
  [BRANCH_FIRST, "Il tuo branch è avanti rispetto a '", "' di ", " commit."],
  [COUNT_FIRST, "La vostra branca està ", " comissions per davant de «", "»."],
  [COUNT_FIRST, "La vostra branca està ", " comissió per davant de «", "»."],
  [BRANCH_FIRST, "Nhánh của bạn đứng trước '", "' ", " lần chuyển giao."],
  [BRANCH_FIRST, "Nhánh của bạn đứng trước “", "” ", " lần chuyển giao."],
  [BRANCH_FIRST, "O seu ramo está à frente de '", "' por ", " commit."],
  [BRANCH_FIRST, "O seu ramo está à frente de '", "' por ", " commits."],
  [BRANCH_FIRST, "Teu ramo está à frente de '", "' por ", " memória."],
  [BRANCH_FIRST, "Teu ramo está à frente de '", "' por ", " memórias."],
  [BRANCH_FIRST, "Tu rama está adelantada a '", "' por ", " commit."],
  [BRANCH_FIRST, "Tu rama está adelantada a '", "' por ", " commits."],
  [BRANCH_FIRST, "Twoja gałąź jest do przodu względem „", "” o ", " zapis."],
  [BRANCH_FIRST, "Twoja gałąź jest do przodu względem „", "” o ", " zapisy."],
  [BRANCH_FIRST, "Twoja gałąź jest do przodu względem „", "” o ", " zapisów."],
  [BRANCH_FIRST, "Tá do bhrainse chun tosaigh ar '", "' le tiomantais ", "."],
  [BRANCH_FIRST, "Tá do bhrainse chun tosaigh ar '", "' le tiomantas ", "."],
  [BRANCH_FIRST, "Votre branche est en avance sur '", "' de ", " commit."],
  [BRANCH_FIRST, "Votre branche est en avance sur '", "' de ", " commits."],
  [BRANCH_FIRST, "Your branch is ahead of '", "' by ", " commit."],
  [BRANCH_FIRST, "Your branch is ahead of '", "' by ", " commits."],
  [BRANCH_FIRST, "Ο κλάδος σας είναι μπροστά από το '", "' κατά ", " υποβολές."],
  [BRANCH_FIRST, "Ο κλάδος σας είναι μπροστά από το '", "' κατά ", " υποβολή."],
  [BRANCH_FIRST, "Ваша ветка опережает «", "» на ", " коммит."],
  [BRANCH_FIRST, "Ваша ветка опережает «", "» на ", " коммита."],
  [BRANCH_FIRST, "Ваша ветка опережает «", "» на ", " коммитов."],
  [BRANCH_FIRST, "Ваша гілка випереджає '", "' на ", " коміт."],
  [BRANCH_FIRST, "Ваша гілка випереджає '", "' на ", " коміти."],
  [BRANCH_FIRST, "Ваша гілка випереджає '", "' на ", " комітів."],
  [BRANCH_FIRST, "Ваша гілка випереджає \"", "\" на ", " коміт."],
  [BRANCH_FIRST, "Ваша гілка випереджає \"", "\" на ", " коміти."],
  [BRANCH_FIRST, "Ваша гілка випереджає \"", "\" на ", " комітів."],
  [COUNT_FIRST, "Клонът ви е с ", " подаване пред „", "“."],
  [COUNT_FIRST, "Клонът ви е с ", " подавания пред „", "“."],
  [BRANCH_FIRST, "您的分支領先 '", "' 共 ", " 個提交。"],
  [BRANCH_FIRST, "您的分支领先 '", "' 共 ", " 个提交。"],
  [BRANCH_FIRST, "브랜치가 '", "'보다 ", "개 커밋만큼 앞에 있습니다."],
];

// opening phrase, middle phrase(s), closing phrase
const REBASING = [
  ["Actualment esteu fent «rebase» de la branca «", "» en «", "»."],
  ["Anda sedang mendasarkan ulang cabang '", "' pada '", "'."],
  ["Attualmente stai eseguendo il rebase del branch '", "' su '", "'."],
  ["Bạn hiện nay đang thực hiện việc “rebase” nhánh “", "” trên “", "”."],
  ["Bạn hiện đang thực hiện rebase (cải tổ) nhánh '", "' lên '", "'."],
  ["Du håller på att ombasera grenen \"", "\" ovanpå \"", "\"."],
  ["Du håller på att ombasera grenen ”", "” ovanpå ”", "”."],
  ["Está a realizar rebase do ramo '", "' sobre '", "'."],
  ["Estás aplicando un rebase de la rama '", ["' sobre '", "' en '"]],
  ["Estás rebaseando ramo '", "' sobre '", "'."],
  ["Przestawiasz właśnie gałąź „", "” na „", "”."],
  ["Sie sind gerade beim Rebase von Branch '", "' auf '", "'."],
  ["Tá tú ag athbhunú brainse '", "' faoi láthair ar '", "'."],
  ["Vous êtes en train de rebaser la branche '", "' sur '", "'."],
  ["You are currently rebasing branch '", "' on '", "'."],
  ["Şu anda '", "' dalını '", "' üzerine yeniden temellendiriyorsunuz."],
  ["Αυτή τη στιγμή κάνετε rebase τον κλάδο '", "' στο '", "'."],
  ["В момента пребазирате клона „", "“ върху „", "“."],
  ["Вы сейчас перемещаете ветку «", "» над «", "»."],
  ["Наразі ви перебазовуєте гілку '", "' на '", "'."],
  ["Наразі ви перебазовуєте гілку \"", "\" на \"", "\"."],
  ["您在執行將分支 '", "' 重定基底到 '", "' 的動作。"],
  ["您在执行将分支 '", "' 变基到 '", "' 的操作。"],
  ["현재 '", "' 브랜치를 '", "' 위로 리베이스하는 중입니다."],
];


module.exports = grammar({
  name: 'gitcommit',

  extras: _ => [],

  externals: $ => [
    $.type,
    $._trailer_value,
  ],

  rules: {
    source: $ => seq(
      repeat($.comment),
      optional(seq($.subject, LINE_END, repeat($.comment))),
      optional(seq(
        LINE_END,
        optional(alias(repeat1(choice(LINE_END, $._body_line, $.comment)), $.message)),
      )),
      optional($._generated_comments),
      optional($._scissor),
    ),

    subject: $ => seq(
      optional(seq(
        choice(alias('fixup!', $.subject_prefix), alias('amend!', $.subject_prefix)),
        BLANKS,
      )),
      choice(
        seq(FIRST_CHAR, REST_OF_LINE_OR_EMPTY),
        seq($.prefix, REST_OF_LINE),
      ),
    ),

    prefix: $ => seq(
      $.type,
      optional(seq('(', alias(/[^()\r\n]+/, $.scope), ')')),
      optional('!'),
      alias(/[:\uFF1A]/, ':'),
    ),

    _body_line: $ => choice(
      $.message_line,
      $.trailer,
      $.breaking_change,
    ),

    message_line: _ => seq(FIRST_CHAR, REST_OF_LINE_OR_EMPTY),

    trailer: $ => seq(
      alias(/[a-zA-Z-]+ *[:\uFF1A] /, $.token),
      optional(alias(TRAILER_VALUE, $.value)),
    ),

    breaking_change: $ => seq(
      alias(token(prec(PREC.breaking_change, /BREAKING[ -]CHANGE *[:\uFF1A] /)), $.token),
      optional(alias(TRAILER_VALUE, $.value)),
    ),

    // A heading ends with its line end and takes the blank lines after it.
    comment: $ => seq(
      '#',
      optional(BLANKS),
      optional(choice(
        alias(/[^:\uFF1A\r\n]+[:\uFF1A][\t\n\x0B\x0C\r ]*\n/, $.title),
        token(prec(PREC.comment_text, /[^\r\n]+\r?\n/)),
      )),
    ),

    _generated_comments: $ => seq(
      $._generated_comment_separator,
      repeat(choice(LINE_END, $.generated_comment)),
    ),

    generated_comment: $ => choice(
      seq(/#\t/, $._change),
      seq('#    ', $.rebase_command),
      seq(
        /# */,
        optional(choice(
          seq(
            alias(token(prec(PREC.title, /[^:\uFF1A\r\n]+[:\uFF1A] */)), $.title),
            optional(alias(/[^\r\n]+\r?\n/, $.value)),
          ),
          token(prec(PREC.rest_of_line, /[^\r\n]+\r?\n/)),
          $._onbranch,
          $._detached_head,
          $._uptodate,
          $._behind,
          $._ahead,
          $._rebasing,
          $._interactive_rebasing,
          $.rebase_command,
        )),
      ),
    ),

    _onbranch: $ => seq(
      choice(...ON_BRANCH.map(p => alias(p, $.text))),
      alias(BRANCH_NAME, $.branch),
      LINE_END,
    ),

    branch: _ => BRANCH_NAME,

    _commit_id: _ => /[0-9a-f]{7,40}/,

    number: _ => /[0-9]+/,

    _generated_comment_separator: $ => seq(
      choice(...SEPARATORS.map(p => alias(p, $.generated_comment))),
      LINE_END,
    ),

    _change: $ => choice(
      seq(optional($.change), optional(BLANKS), $._filepath),
      CHANGE_TEXT,
    ),

    change: $ => field('kind', choice(
      $.new,
      $.deleted,
      $.modified,
      $.renamed,
      $.typechange,
    )),

    new: _ => choice(...NEW_FILE),
    deleted: _ => choice(...DELETED),
    modified: _ => choice(...MODIFIED),
    renamed: _ => choice(...RENAMED),
    typechange: _ => choice(...TYPECHANGE),

    _filepath: $ => seq(
      alias(/[^\t\n\x0B\x0C\r ]+/, $.filepath),
      optional(BLANKS),
      optional(seq(alias('->', $.arrow), BLANKS, alias(/[^\t\n\x0B\x0C\r ]+/, $.filepath))),
      optional(alias(CHANGE_TEXT, $.annotation)),
    ),

    _scissor: $ => seq(
      alias(/# -+ >8 -+\r?\n/, $.scissor),
      $.diff,
    ),

    _diff_comment: $ => seq(
      '#',
      optional(choice(
        alias(/[^:\uFF1A\r\n]+[:\uFF1A] */, $.title),
        CHANGE_TEXT,
      )),
    ),

    diff: $ => repeat1(choice(
      LINE_END,
      alias($._diff_comment, $.generated_comment),
      seq(FIRST_CHAR, optional(REST_OF_LINE)),
    )),

    rebase_command: _ => seq(choice(...REBASE_COMMANDS), REST_OF_LINE),

    _uptodate: $ => choice(...UP_TO_DATE.map(([open, close]) => seq(open, $.branch, close))),

    _behind: $ => choice(...BEHIND.map(tracking_line($))),

    _ahead: $ => choice(...AHEAD.map(tracking_line($))),

    _detached_head: $ => seq(
      choice(...DETACHED_HEAD.map(p => alias(p, $.text))),
      alias($._commit_id, $.branch),
      LINE_END,
    ),

    // The Spanish wording that opens with two possible middle phrases has
    // no closing phrase of its own: git's Spanish template leaves the quote
    // of the second name open, so its full stop is part of that name.
    _rebasing: $ => choice(...REBASING.map(([open, middle, close]) => {
      const middles = Array.isArray(middle) ? choice(...middle) : middle;
      return close === undefined ?
        seq(open, $.branch, middles, $.branch) :
        seq(open, $.branch, middles, $.branch, close);
    })),

    _interactive_rebasing: $ => seq(choice(...INTERACTIVE_REBASING), $.branch),
  },
});

// A behind or ahead line: the branch and the commit count in the order the
// language puts them, a middle phrase between them.
function tracking_line($) {
  return ([order, open, middle, close]) => order === BRANCH_FIRST ?
    seq(open, $.branch, middle, $.number, close) :
    seq(open, $.number, middle, $.branch, close);
}
