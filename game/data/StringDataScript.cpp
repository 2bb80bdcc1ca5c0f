/*
 * Holds the game's balance as code: fill() appends literal rows for bosses, skills, swords and
 * creature levels to four vectors that start out empty. The tables are found by position, not by
 * searching for an id, so the order of the appends is part of the data. awake() only registers the
 * component, and the rows arrive with the first fill(), called either from start() or earlier by
 * another component that needs them. A flag shared by those calls keeps the rows from being added
 * twice. Skill caps come from kSkillMaxLevels, which also bounds the stored levels, so the two
 * agree.
 */
#include "game/data/StringDataScript.h"

#include "engine/core/Scene.h"

namespace game {

// Registration does not fill the tables. Between awake() and the first fill() the four vectors are
// empty, so indexing a row in that window would read past the end. A component that reads rows in
// its own first frame therefore has to call fill() beforehand; doing so is harmless, as the later
// call from start() returns at once.
void StringDataScript::awake() {
    scene().registerInstance(*this);
}

// The game's balance: bosses, skills, swords and creature levels, in row order.
void StringDataScript::fill() {
    // start() calls fill() even when another component has already done so. Without this check the
    // second call would append every row again: the boss table would grow from 30 rows to 60, and
    // index 30, normally past the end, would hold stage 1 once more.
    if (filled_) return;
    // Nothing here resets the flag, so the rows are built once per component instance. The vectors
    // may reallocate while they grow, so a reference or pointer to a row should be taken only
    // after fill() has returned.
    filled_ = true;

    // stage, name, hp, reword
    listMonsterStringData.emplace_back(1, "고블린 도둑 첸", 5'000, 500);
    // Position must match the stage number: stage 2 sits at index 2 - 1 = 1. A row inserted in the
    // middle would shift each later boss by one, whatever stage number it carries, so new stages
    // belong at the end. Both hp and reword rise with every row.
    listMonsterStringData.emplace_back(2, "타락 드워프 바바린", 10'000, 1'000);
    listMonsterStringData.emplace_back(3, "미믹 고스트 밍", 100'000, 2'000);
    listMonsterStringData.emplace_back(4, "마석 슬라임 램램", 1'000'000, 5'000);
    listMonsterStringData.emplace_back(5, "레드 데빌 고스트 고슷", 10'000'000, 10'000);
    listMonsterStringData.emplace_back(6, "마인형 골렘 띠용", 100'000'000, 15'000);
    listMonsterStringData.emplace_back(7, "격투 빌런 주머커", 650'000'000, 25'000);
    // From this row on, hp no longer fits a signed 32-bit integer (at most 2,147,483,647), while
    // the 650,000,000 of the row before still does. The literal needs no suffix, as the language
    // picks a wider type for it, but any code that copies hp must keep all 64 bits.
    listMonsterStringData.emplace_back(8, "서리내린 귀곡도 삭득이", 2'500'000'000, 40'000);
    listMonsterStringData.emplace_back(9, "마족 대대장 루아크", 10'000'000'000, 60'000);
    listMonsterStringData.emplace_back(10, "어둠의 서 베빌리오", 65'000'000'000, 75'000);
    listMonsterStringData.emplace_back(11, "붉은 비룡 뇽뇽", 400'000'000'000, 90'000);
    listMonsterStringData.emplace_back(12, "풀아머 도도링", 2'000'000'000'000, 125'000);
    listMonsterStringData.emplace_back(13, "버섯왕 머슈머시", 12'000'000'000'000, 175'000);
    listMonsterStringData.emplace_back(14, "호박 마녀 펌프펌프", 55'000'000'000'000, 250'000);
    listMonsterStringData.emplace_back(15, "초합금 드릴기사 제다두 러", 200'000'000'000'000, 325'000);
    listMonsterStringData.emplace_back(16, "해골 기사왕 딥본스프", 700'000'000'000'000, 400'000);
    listMonsterStringData.emplace_back(17, "안드로이드 14호 그레이", 2'000'000'000'000'000, 500'000);
    listMonsterStringData.emplace_back(18, "견습 서큐버스 미호", 7'000'000'000'000'000, 600'000);
    listMonsterStringData.emplace_back(19, "이세계 여장군 초초우", 15'000'000'000'000'000, 750'000);
    listMonsterStringData.emplace_back(20, "데빌 프린스 프린프랑", 22'000'000'000'000'000, 900'000);
    listMonsterStringData.emplace_back(21, "오렌지머리 암살자 올랭드", 55'000'000'000'000'000, 1'000'000);
    listMonsterStringData.emplace_back(22, "마족 마법사길드장 드렌", 150'000'000'000'000'000, 1'150'000);
    listMonsterStringData.emplace_back(23, "토끼족 엘프매지션 춋춋", 350'000'000'000'000'000, 1'300'000);
    listMonsterStringData.emplace_back(24, "용궁 수룡 호위대장 사스미", 700'000'000'000'000'000, 1'500'000);
    listMonsterStringData.emplace_back(25, "운석철 골렘 골단디", 950'000'000'000'000'000, 1'600'000);
    listMonsterStringData.emplace_back(26, "방랑전사 코코린", 1'200'000'000'000'000'000, 1'850'000);
    listMonsterStringData.emplace_back(27, "다크엘프 흑마법사 김철수", 1'350'000'000'000'000'000, 2'000'000);
    listMonsterStringData.emplace_back(28, "드래곤 슬레이어 파크 블루", 1'550'000'000'000'000'000, 2'200'000);
    listMonsterStringData.emplace_back(29, "극 듀얼실드 루와 드루와", 1'800'000'000'000'000'000, 2'500'000);
    // The largest hp in the table, 2 * 10^18. It is below the signed 64-bit limit of about 9.22 *
    // 10^18 and about a ninth of what uint64_t can hold, so doubled() gives exactly 4 * 10^18 here
    // without saturating.
    listMonsterStringData.emplace_back(30, "최종병기 토봇 토토", 2'000'000'000'000'000'000, 3'000'000);

    // id, maxLv, name, skillPrice, desc, upgradeAbilityDesc
    listSkillStringData.emplace_back(1, kSkillMaxLevels[0], "화력 집중", 10, "수동터치 시 제련 수치 증가\r\n",
                                     "업글 당 현 터치 수치에서 +1씩 터치 수치 증가");
    // The cap is read from the shared array at id - 1, here kSkillMaxLevels[1] = 50.
    // skillLevelRange(2) uses the same element and so clamps a stored level to 0…50. A literal in
    // this row could drift away from that bound. By its text, 0.5% per level comes to 25% at the
    // cap.
    listSkillStringData.emplace_back(2, kSkillMaxLevels[1], "행운의 촉", 100, "수동터치 시 황금메달 획득 확률 증가\r\n",
                                     "업글 당 0.5% 확률 증가");
    // The cap of 15 is tied to timing as well as price. At 0.1 s per level the skill takes off 1.5
    // s in total, and kAutoHammeringTerm keeps the base interval at 0.1 + 0.1 * 15 = 1.6 s or
    // more, so 0.1 s remains. That bound follows the array if the cap changes, but its 0.1 s step
    // is written separately from the number in this text.
    listSkillStringData.emplace_back(3, kSkillMaxLevels[2], "오토 스피드", 80, "자동터치 속도 증가\r\n",
                                     "업글 당 -0.1초 씩 빨라짐");
    // priceAt() adds a tenth of the base price per level already owned: the first level costs 50,
    // and the last one, bought at level 119, costs 50 + 119 * 5 = 645.
    listSkillStringData.emplace_back(4, kSkillMaxLevels[3], "마력 충전", 50, "자동터치 시 황금메달 획득 확률 증가\r\n",
                                     "업글 당 0.2% 확률 증가");
    // With a cap of 99,999 the price climbs far beyond its base: at level 99,998 it is 20 + 99,998
    // * 2 = 200,016 medals or whatever unit the caller charges.
    listSkillStringData.emplace_back(5, kSkillMaxLevels[4], "기계 힘자랑", 20, "자동터치 시 제련 수치 증가\r\n",
                                     "업글 당 현 터치 수치에서 +1씩 터치 수치 증가");
    // A base price of 10 is the lowest that still grows, because priceAt() divides by 10 in
    // integers: the step is 1, and the last level, bought at level 199, costs 10 + 199 = 209. A
    // base of 9 would give a step of 0 and the same price at every level, and a base of 15 would
    // also step by only 1.
    listSkillStringData.emplace_back(6, kSkillMaxLevels[5], "정밀한 망치질", 10, "수동터치 시 제련 수치 2배 발생 확률 증가\r\n",
                                     "업글 당 0.1% 확률 증가");
    listSkillStringData.emplace_back(7, kSkillMaxLevels[6], "정밀 쪼개기", 10, "자동터치 시 제련 수치 2배 발생 확률 증가\r\n",
                                     "업글 당 0.1% 확률 증가");
    // Same cap and same 0.1% step in the text as the two skills above, but a base of 50 makes the
    // step 5, so the last level costs 50 + 199 * 5 = 1,045 instead of 209.
    listSkillStringData.emplace_back(8, kSkillMaxLevels[7], "이세계 물질 연구", 50, "보스 사냥 시 치명타 확률 증가\r\n",
                                     "업글 당 0.1% 확률 증가");

    // id, maxLv, name, touchCount, atkDamage, story, clearReward
    listSwordStringData.emplace_back(1, 5, "흔한 나무 방패", 110, 10,
                                     "흔한 나무 방패.\r\n"
                                     "적당히 튼튼한 목재로 나름 튼튼하게 잘 짜여져 있다.",
                                     10);
    // The story is a single argument: adjacent string literals are joined by the compiler, so
    // there must be no comma between its lines. Each line but the last ends in CR LF, which keeps
    // the text from ending in an empty line. Like the bosses, swords are found by id - 1, so this
    // row has to stay at index 1.
    listSwordStringData.emplace_back(2, 5, "강화 나무 방패", 155, 20,
                                     "금속 징을 박은 나무 방패.\r\n"
                                     "코팅을 하여 좀 더 견고해졌다.",
                                     20);
    listSwordStringData.emplace_back(3, 5, "평범한 금속 방패", 220, 40,
                                     "얇은 금속판을 덧댄 평범한 방패.\r\n"
                                     "나무 방패보다 무겁지만 화살 정도는 거뜬히 막아낸다.",
                                     30);
    listSwordStringData.emplace_back(4, 5, "묵직한 철 방패", 300, 100,
                                     "통철을 두드려 만든 묵직한 방패.\r\n"
                                     "들고 있기만 해도 팔이 저려오지만 그만큼 믿음직하다.",
                                     40);
    // The level cap changes from 5 to 10 with this row and stays at 10 up to id 42. Code that
    // needs a sword's cap should read maxLv from its row rather than assume one value for the
    // table.
    listSwordStringData.emplace_back(5, 10, "제국 방패", 450, 250,
                                     "제국 병사들에게 지급되는 표준 방패.\r\n"
                                     "잘 단련된 철에 제국의 문장이 새겨져 있다.",
                                     50);
    listSwordStringData.emplace_back(6, 10, "제국정예 붉은 방패", 800, 650,
                                     "제국 정예병만이 드는 붉은 방패.\r\n"
                                     "붉은 칠 아래에 몇 번이고 접어 두드린 철판이 숨어 있다.",
                                     65);
    listSwordStringData.emplace_back(7, 10, "마법 가시 방패", 1'200, 1'500,
                                     "가시 돋친 철 방패에 마법을 입힌 방패.\r\n"
                                     "부딪힌 적은 가시에 찔리고 마력에 한 번 더 튕겨 나간다.",
                                     80);
    listSwordStringData.emplace_back(8, 10, "니파의 강철 방패", 1'800, 3'200,
                                     "대장장이 니파가 처음으로 강철을 녹여 만든 방패.\r\n"
                                     "철보다 가볍고 단단해 웬만한 도끼질에는 흠집 하나 나지 않는다.",
                                     100);
    // Stories vary in length: this one has three lines where the rows before it have two, so a
    // layout cannot count on a fixed number of lines.
    listSwordStringData.emplace_back(9, 10, "고탄력 고무 방패", 3'000, 7'000,
                                     "강철 틀에 질긴 고무를 두른 기묘한 방패.\r\n"
                                     "내려친 망치가 도로 튀어 오를 만큼 탄력이 좋다.\r\n"
                                     "대장간에서는 놀림감이지만 전장에서는 꽤 쓸 만하다.",
                                     150);
    listSwordStringData.emplace_back(10, 10, "미스릴 비늘 방패", 5'800, 16'500,
                                     "미스릴 비늘을 한 장 한 장 겹쳐 붙인 방패.\r\n"
                                     "깃털처럼 가볍지만 강철보다 단단하다.",
                                     200);
    listSwordStringData.emplace_back(11, 10, "수려한 드워프 방패", 9'000, 35'000,
                                     "드워프 장인의 손길이 닿은 수려한 방패.\r\n"
                                     "정교한 무늬 하나하나가 망치 자국으로 새겨져 있다.",
                                     300);
    listSwordStringData.emplace_back(12, 10, "빛나는 기사 방패", 14'000, 77'000,
                                     "잘 벼린 강철을 거울처럼 닦아낸 기사의 방패.\r\n"
                                     "햇빛을 받으면 눈부시게 빛나 적의 눈을 멀게 한다.",
                                     350);
    listSwordStringData.emplace_back(13, 10, "엘프족 카이트 실드", 21'000, 165'000,
                                     "엘프족이 즐겨 쓰는 길쭉한 연 모양 방패.\r\n"
                                     "가늘고 긴 몸체에 숲의 룬이 희미하게 새겨져 있다.",
                                     500);
    listSwordStringData.emplace_back(14, 10, "아이스 스톤 실드", 35'000, 345'000,
                                     "얼음 룬을 새긴 돌로 만든 방패.\r\n"
                                     "손에 쥐면 서늘한 냉기가 흘러나와 불길마저 얼려버린다.",
                                     750);
    listSwordStringData.emplace_back(15, 10, "다크 라운드 실드", 50'000, 710'000,
                                     "어둠의 룬이 새겨진 둥근 방패.\r\n"
                                     "빛을 삼키는 검은 표면은 밤이 되면 눈에 보이지 않는다.",
                                     1'000);
    listSwordStringData.emplace_back(16, 10, "자수정 드워프 방패", 77'000, 1'500'000,
                                     "드워프가 자수정을 박아 넣은 방패.\r\n"
                                     "보석이 룬의 힘을 머금어 은은한 보랏빛을 낸다.",
                                     1'500);
    listSwordStringData.emplace_back(17, 10, "냥털 방패", 120'000, 3'200'000,
                                     "고양이 털을 촘촘히 엮어 덮은 방패.\r\n"
                                     "보기엔 폭신하지만 속에는 룬을 새긴 강철판이 들어 있다.\r\n"
                                     "가끔 털이 날려 재채기가 난다.",
                                     2'500);
    listSwordStringData.emplace_back(18, 10, "불정령의 매직 실드", 190'000, 6'650'000,
                                     "불의 정령이 깃든 마법 방패.\r\n"
                                     "룬이 달아오를 때마다 방패 위로 작은 불꽃이 일렁인다.",
                                     5'500);
    listSwordStringData.emplace_back(19, 10, "엘프족 미러 실드", 295'000, 14'500'000,
                                     "엘프족이 거울처럼 닦아낸 은빛 방패.\r\n"
                                     "날아든 마법을 그대로 비춰 되돌려 보낸다.",
                                     10'000);
    listSwordStringData.emplace_back(20, 10, "마족 핑크터틀 실드", 450'000, 30'000'000,
                                     "마족이 분홍 거북의 등껍질로 만든 방패.\r\n"
                                     "귀여운 겉모습과 달리 웬만한 룬 마법은 모두 튕겨낸다.",
                                     20'000);
    listSwordStringData.emplace_back(21, 10, "화려한 황금 방패", 680'000, 61'500'000,
                                     "황금으로 테를 두르고 보석을 박은 화려한 방패.\r\n"
                                     "너무 화려해서 싸우기보다 자랑하고 싶어진다.",
                                     25'000);
    listSwordStringData.emplace_back(22, 10, "미스테리 룬 실드", 1'100'000, 125'000'000,
                                     "누구도 읽지 못하는 룬이 빼곡히 새겨진 방패.\r\n"
                                     "두드릴 때마다 룬의 배열이 조금씩 바뀐다.\r\n"
                                     "그 뜻을 아는 대장장이는 아직 없다.",
                                     30'000);
    listSwordStringData.emplace_back(23, 10, "블랙드래곤 실드", 1'850'000, 265'000'000,
                                     "흑룡의 비늘을 두드려 펴서 만든 방패.\r\n"
                                     "비늘 틈새로 아직 식지 않은 용의 열기가 느껴진다.",
                                     33'000);
    listSwordStringData.emplace_back(24, 10, "수수께끼 아케인 방패", 2'650'000, 550'000'000,
                                     "비전 마법으로 벼려낸 수수께끼의 방패.\r\n"
                                     "표면에 떠오른 문양은 볼 때마다 다른 뜻을 속삭인다.",
                                     35'000);
    listSwordStringData.emplace_back(25, 10, "빛바랜 고대 방패", 4'050'000, 1'200'000'000,
                                     "오랜 세월에 빛이 바랜 고대의 방패.\r\n"
                                     "닳아버린 룬 사이로 옛 영웅들의 이야기가 어렴풋이 남아 있다.",
                                     40'000);
    // atkDamage passes the signed 32-bit limit here, at 2,480,000,000; the row before, at
    // 1,200,000,000, is still under it. The base attack roughly doubles from one sword to the
    // next, so later rows move further out of 32-bit range.
    listSwordStringData.emplace_back(26, 10, "에인션트 실드", 6'100'000, 2'480'000'000,
                                     "고대 장인의 비법을 되살려 다시 벼린 방패.\r\n"
                                     "깨어난 룬이 보석처럼 빛나기 시작했다.",
                                     50'000);
    listSwordStringData.emplace_back(27, 10, "푸른기사단 방패", 9'500'000, 5'120'000'000,
                                     "푸른기사단의 문장을 새긴 방패.\r\n"
                                     "청옥을 박아 넣어 기사단의 맹세처럼 꺾이지 않는다.",
                                     60'000);
    listSwordStringData.emplace_back(28, 10, "조화로운 기의 방패", 17'500'000, 10'500'000'000,
                                     "천지의 기가 조화를 이루도록 빚어낸 방패.\r\n"
                                     "들고 있으면 거친 숨결도 고르게 가라앉는다.",
                                     70'000);
    listSwordStringData.emplace_back(29, 10, "광전사의 해골 방패", 23'500'000, 22'200'000'000,
                                     "광전사가 쓰러뜨린 적의 해골을 박아 넣은 방패.\r\n"
                                     "붉은 보석 눈알이 전장의 피 냄새에 번뜩인다.",
                                     80'000);
    listSwordStringData.emplace_back(30, 10, "다크 룬 실드", 36'500'000, 45'000'000'000,
                                     "금지된 어둠의 룬으로 뒤덮인 방패.\r\n"
                                     "룬 하나하나가 흑요석처럼 검게 번들거린다.",
                                     90'000);
    listSwordStringData.emplace_back(31, 10, "붉은 보석 황금 방패", 55'500'000, 91'100'000'000,
                                     "황금 바탕에 커다란 붉은 보석을 박은 방패.\r\n"
                                     "보석 속에서 작은 불씨가 꺼지지 않고 타오른다.",
                                     100'000);
    listSwordStringData.emplace_back(32, 10, "고위황실기사 황금방패", 85'000'000, 189'000'000'000,
                                     "황실 최고의 기사에게만 하사되는 황금방패.\r\n"
                                     "순금에 온갖 보석을 아낌없이 박아 황실의 위엄을 드러낸다.",
                                     120'000);
    listSwordStringData.emplace_back(33, 10, "푸른금속 수호자 방패", 130'000'000, 385'000'000'000,
                                     "하늘에서 떨어진 푸른 금속으로 만든 수호자의 방패.\r\n"
                                     "어떤 불길에도 녹지 않아 성문을 지키는 데 쓰였다.",
                                     135'000);
    listSwordStringData.emplace_back(34, 10, "잊혀진 영웅의 방패", 200'000'000, 777'000'000'000,
                                     "이름조차 잊혀진 영웅이 들었던 방패.\r\n"
                                     "수많은 상처 자국마다 보석 조각이 박혀 빛난다.\r\n"
                                     "방패는 아직 주인을 기억한다.",
                                     150'000);
    listSwordStringData.emplace_back(35, 10, "증기 마그마 방패", 305'000'000, 1'600'000'000'000,
                                     "마그마를 품은 채 증기로 식혀 만든 방패.\r\n"
                                     "틈새마다 뜨거운 김이 뿜어져 나온다.",
                                     170'000);
    listSwordStringData.emplace_back(36, 10, "별빛이 깃든 마법 방패", 465'000'000, 3'330'000'000'000,
                                     "별빛을 모아 보석에 가둔 마법 방패.\r\n"
                                     "어두운 밤에도 방패 주변만은 은하수처럼 빛난다.",
                                     200'000);
    listSwordStringData.emplace_back(37, 10, "고대 주술 방패", 711'000'000, 6'800'000'000'000,
                                     "고대 주술사가 피와 룬으로 봉인한 방패.\r\n"
                                     "주문을 외우면 방패가 스스로 적을 향해 돌아선다.",
                                     230'000);
    listSwordStringData.emplace_back(38, 10, "아크엔젤 실드", 1'500'000'000, 14'000'000'000'000,
                                     "대천사의 날개깃을 본떠 만든 방패.\r\n"
                                     "성스러운 빛이 어떤 어둠도 들이지 않는다.",
                                     250'000);
    // touchCount leaves the signed 32-bit range here, thirteen rows after atkDamage does, so a
    // counter compared with it needs 64 bits too.
    listSwordStringData.emplace_back(39, 10, "블루데빌 혼 실드", 2'500'000'000, 28'500'000'000'000,
                                     "푸른 악마의 뿔을 녹여 벼린 방패.\r\n"
                                     "차가운 푸른 불꽃이 방패 가장자리를 따라 흐른다.",
                                     280'000);
    // 3,999,000,000 would still fit an unsigned 32-bit integer, whose limit is 4,294,967,295, but
    // the 7,770,000,000 of the next row would not.
    listSwordStringData.emplace_back(40, 10, "실드 오브 유니버스", 3'999'000'000, 57'700'000'000'000,
                                     "우주의 별 조각을 모아 두드려 만든 방패.\r\n"
                                     "방패 안을 들여다보면 끝없는 밤하늘이 펼쳐진다.",
                                     300'000);
    listSwordStringData.emplace_back(41, 10, "아크데몬 실드", 7'770'000'000, 115'000'000'000'000,
                                     "마계의 대악마가 용의 불로 벼려낸 방패.\r\n"
                                     "방패에 새겨진 얼굴이 적을 노려보며 웃는다.",
                                     350'000);
    listSwordStringData.emplace_back(42, 10, "인피니티포스 실드", 15'000'000'000, 235'000'000'000'000,
                                     "무한의 힘을 품은 보석들을 용의 숨결로 녹여 붙인 방패.\r\n"
                                     "두드릴수록 힘이 끝없이 차오른다.",
                                     400'000);
    // The last sword has a cap of 9,999 instead of 10, so its level can run far higher than on any
    // row before. Even the base attack multiplied by that cap, 500,000,000,000,000 * 9,999 or just
    // under 5 * 10^18, fits int64_t; a larger base or cap should be checked against the limit of
    // about 9.22 * 10^18.
    listSwordStringData.emplace_back(43, 9'999, "극염의 용면와 방패", 25'000'000'000, 500'000'000'000'000,
                                     "용의 얼굴을 새긴 극염의 방패.\r\n"
                                     "고대 용의 불길 속에서만 벼려낼 수 있는 궁극의 방패다.\r\n"
                                     "지금도 방패 속에서 용의 불꽃이 숨 쉬고 있다.",
                                     500'000);

    // lv, canIlvUp, name, hammerPow, requireMedal
    listCreatureStringData.emplace_back(0, false, "드래곤의 알", 0.0f, 100'000);
    // Creature rows start at level 0, so the index is the level itself, with no minus one: this
    // row is index 1. Its requireMedal pays for the step from level 1 to 2. Reaching level 2 from
    // the start therefore takes 100,000 + 30,000 = 130,000 medals, and the first step costs more
    // than this one.
    listCreatureStringData.emplace_back(1, false, "Lv.01_샤샤 [수습]", 3.0f, 30'000);
    listCreatureStringData.emplace_back(2, false, "Lv.02_샤샤 [수습]", 3.5f, 50'000);
    listCreatureStringData.emplace_back(3, false, "Lv.03_샤샤 [수습]", 4.0f, 70'000);
    listCreatureStringData.emplace_back(4, false, "Lv.04_샤샤 [수습]", 4.5f, 100'000);
    // canIlvUp is true only here and at level 15, the last rows before the bracketed rank in the
    // name changes to [정예] and [극강]. Level 29 is also followed by a new rank but keeps false, so
    // the flag cannot be derived from the name.
    listCreatureStringData.emplace_back(5, true, "Lv.05_샤샤 [수습]", 5.0f, 120'000);
    // hammerPow doubles from 5.0 to 10.0 with the new rank, after steps of 0.5 through levels 1 to
    // 5. It then grows by 1.0 per level up to 18.0 at level 14.
    listCreatureStringData.emplace_back(6, false, "Lv.06_샤샤 [정예]", 10.0f, 150'000);
    listCreatureStringData.emplace_back(7, false, "Lv.07_샤샤 [정예]", 11.0f, 220'000);
    listCreatureStringData.emplace_back(8, false, "Lv.08_샤샤 [정예]", 12.0f, 250'000);
    listCreatureStringData.emplace_back(9, false, "Lv.09_샤샤 [정예]", 13.0f, 280'000);
    listCreatureStringData.emplace_back(10, false, "Lv.010_샤샤 라이트 [정예]", 14.0f, 330'000);
    listCreatureStringData.emplace_back(11, false, "Lv.11_샤샤 라이트 [정예]", 15.0f, 350'000);
    listCreatureStringData.emplace_back(12, false, "Lv.12_샤샤 라이트 [정예]", 16.0f, 400'000);
    listCreatureStringData.emplace_back(13, false, "Lv.13_샤샤 라이트 [정예]", 17.0f, 450'000);
    listCreatureStringData.emplace_back(14, false, "Lv.14_샤샤 라이트 [정예]", 18.0f, 550'000);
    listCreatureStringData.emplace_back(15, true, "Lv.15_샤샤 라이트 [정예]", 20.0f, 600'000);
    // From here hammerPow is 30 + 1.5 * (level - 16), which gives 51.0 at level 30, and
    // requireMedal is 700,000 + 100,000 * (level - 16) up to 2,000,000 at level 29. The powers in
    // this table are all multiples of 0.5, which a float stores exactly.
    listCreatureStringData.emplace_back(16, false, "Lv.16_홀리라이트 샤샤 [극강]", 30.0f, 700'000);
    listCreatureStringData.emplace_back(17, false, "Lv.17_홀리라이트 샤샤[극강]", 31.5f, 800'000);
    listCreatureStringData.emplace_back(18, false, "Lv.18_홀리라이트 샤샤 [극강]", 33.0f, 900'000);
    listCreatureStringData.emplace_back(19, false, "Lv.19_홀리라이트 샤샤 [극강]", 34.5f, 1'000'000);
    listCreatureStringData.emplace_back(20, false, "Lv.20_홀리라이트 샤샤 [극강]", 36.0f, 1'100'000);
    listCreatureStringData.emplace_back(21, false, "Lv.21_홀리라이트 샤샤 [극강]", 37.5f, 1'200'000);
    listCreatureStringData.emplace_back(22, false, "Lv.22_홀리라이트 샤샤 [극강]", 39.0f, 1'300'000);
    listCreatureStringData.emplace_back(23, false, "Lv.23_홀리라이트 샤샤 [극강]", 40.5f, 1'400'000);
    listCreatureStringData.emplace_back(24, false, "Lv.24_홀리라이트 샤샤 [극강]", 42.0f, 1'500'000);
    listCreatureStringData.emplace_back(25, false, "Lv.25_홀리라이트 샤샤 [극강]", 43.5f, 1'600'000);
    listCreatureStringData.emplace_back(26, false, "Lv.26_홀리라이트 샤샤 [극강]", 45.0f, 1'700'000);
    listCreatureStringData.emplace_back(27, false, "Lv.27_홀리라이트 샤샤 [극강]", 46.5f, 1'800'000);
    listCreatureStringData.emplace_back(28, false, "Lv.28_홀리라이트 샤샤 [극강]", 48.0f, 1'900'000);
    listCreatureStringData.emplace_back(29, false, "Lv.29_홀리라이트 샤샤 [극강]", 49.5f, 2'000'000);
    // The 0 marks the end of the table, not a free level: a plain test for enough medals would
    // pass with any balance. There is no index 31, so code that looks up the next level's row must
    // first rule out this one.
    listCreatureStringData.emplace_back(30, false, "Lv.MAX_홀리라이트 샤샤 [마스터]", 51.0f, 0);
}

}  // namespace game
